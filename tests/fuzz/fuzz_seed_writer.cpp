// Writes the fuzz seeds that are binary files no fixture keeps: a small compiled language model
// (the unit tests' one) and a user model file of a few learnt words.
// usage: fuzz_seed_writer <corpus-folder>   (writes language_model/small.clm, user_model/small.bin)
#include "SmallLanguageModel.h"

#include "language/UserModel.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_writer <corpus-folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    UserModel user;
    const QStringList sentence = {QStringLiteral("I"), QStringLiteral("would"), QStringLiteral("like"),
                                  QStringLiteral("some"), QStringLiteral("tea")};
    for (int i = 1; i < sentence.size(); ++i)
        user.learn(sentence.mid(0, i), sentence[i]);
    user.learn({}, QStringLiteral("Привет"));
    const bool ok = write(folder + QStringLiteral("/language_model/small.clm"), smallLanguageModelData()) &&
                    write(folder + QStringLiteral("/user_model/small.bin"), user.serialise(QStringLiteral("en")));
    return ok ? 0 : 1;
}
