// Build tool: compiles n-gram count lists into a language model file.
//   clavimo_build_language_model --language en --output FILE --corpus 1grams.csv 2grams.csv 3grams.csv [--corpus ...]
// Corpora given together are blended with equal weights.
#include "language/NgramCompiler.h"
#include "language/NgramModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

// Feeds the corpora to the compiler and loads the compiled bytes back before the output is opened,
// so a model that does not load leaves an existing file untouched. Exit code 2 means bad
// arguments, 1 a step that failed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString language, output;
    QList<QStringList> corpora;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // An option whose value is missing fails its bounds test and falls through to the
        // unknown-argument error.
        if (args[i] == QLatin1String("--language") && i + 1 < args.size())
            language = args[++i];
        else if (args[i] == QLatin1String("--output") && i + 1 < args.size())
            output = args[++i];
        else if (args[i] == QLatin1String("--corpus") && i + 3 < args.size()) {
            // Takes the paths at i + 1 to i + 3; skipping three here and one more in the loop
            // header lands on the next option.
            corpora << args.mid(i + 1, 3);
            i += 3;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    if (language.isEmpty() || output.isEmpty() || corpora.isEmpty()) {
        std::fprintf(stderr, "usage: %s --language CODE --output FILE --corpus 1grams 2grams 3grams...\n", argv[0]);
        return 2;
    }
    NgramCompiler compiler(language);
    for (const QStringList &files : std::as_const(corpora)) {
        QString error;
        if (!compiler.addCorpus(files, 1.0, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    const QByteArray bytes = compiler.compile();
    NgramModel check;
    QString error;
    // An empty or damaged result is caught here, at build time, if the loader rejects it.
    if (!check.loadFromData(bytes, &error)) {
        std::fprintf(stderr, "the compiled model does not load: %s\n", qPrintable(error));
        return 1;
    }
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
