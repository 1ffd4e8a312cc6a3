/*
 * Measures keystroke savings on a text file from the command line. The arguments are checked
 * first, then the text is read as UTF-8 and run against either a vocabulary in file order or a
 * language model, and both ways fill the same result, which is printed as JSON or as a table. The
 * exit code is 0 on success, 1 when an input cannot be read or loaded and 2 for wrong arguments.
 * Problems go to stderr, so stdout carries nothing but the figures.
 */
#include "KeystrokeSavingsCommand.h"

#include "language/KeystrokeSavings.h"
#include "language/LanguagePredictor.h"
#include "language/NgramModel.h"
#include "language/Vocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace {

// Returns the exit code, so that a caller can report and leave in one statement.
int usage(const char *problem)
{
    std::fprintf(stderr,
                 "%s\nusage: --ksr --text FILE [--count N] [--learning on|off] [--language en|fr|ru] "
                 "[--ranking model|file] [--model FILE] [--vocabulary FILE] [--json]\n",
                 problem);
    return 2;
}

// Default data files are looked up in the program's folder, not the working directory. The
// QCoreApplication must exist by then.
QString besideProgram(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace

int runKeystrokeSavingsCommand(const QStringList &args)
{
    QString textFile, language = QStringLiteral("en"), ranking = QStringLiteral("model"), modelFile, vocabularyFile;
    int count = 10;
    bool learning = false, json = false;
    // args[0] is the program itself.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        // An option that needs a value but comes last matches none of the branches below and ends
        // as an unknown argument, so args[++i] cannot run past the end.
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--ksr"))
            continue;
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg == QLatin1String("--text") && hasValue)
            textFile = args[++i];
        else if (arg == QLatin1String("--count") && hasValue) {
            bool ok = false;
            // Text that is not a number clears ok; 0 and 100 parse but fall outside the range.
            count = args[++i].toInt(&ok);
            if (!ok || count < 1 || count > 99)
                return usage("--count takes 1 to 99");
        } else if (arg == QLatin1String("--learning") && hasValue) {
            const QString value = args[++i];
            if (value != QLatin1String("on") && value != QLatin1String("off"))
                return usage("--learning takes on or off");
            // Other spellings were refused above, so a typing mistake is not silently taken as
            // off.
            learning = value == QLatin1String("on");
        } else if (arg == QLatin1String("--language") && hasValue) {
            language = args[++i];
            if (language != QLatin1String("en") && language != QLatin1String("fr") && language != QLatin1String("ru"))
                return usage("--language takes en, fr or ru");
        } else if (arg == QLatin1String("--ranking") && hasValue) {
            ranking = args[++i];
            if (ranking != QLatin1String("model") && ranking != QLatin1String("file"))
                return usage("--ranking takes model or file");
        } else if (arg == QLatin1String("--model") && hasValue)
            modelFile = args[++i];
        else if (arg == QLatin1String("--vocabulary") && hasValue)
            vocabularyFile = args[++i];
        else
            return usage(qPrintable(QStringLiteral("unknown argument ") + arg));
    }
    if (textFile.isEmpty())
        return usage("--text FILE is required");
    QFile file(textFile);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(textFile));
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // The language was checked while parsing, so the last branch can only be ru. The suffix serves
    // the default file names alone: with a file given explicitly, the language only appears in the
    // JSON.
    const QString suffix = language == QLatin1String("en") ? QStringLiteral("En")
        : language == QLatin1String("fr")                  ? QStringLiteral("Fr")
                                                           : QStringLiteral("Ru");

    KeystrokeSavings::Result result;
    // --vocabulary is used only in this branch, --model and --learning only in the other.
    if (ranking == QLatin1String("file")) {
        Vocabulary vocabulary;
        vocabulary.load(vocabularyFile.isEmpty() ? besideProgram(QStringLiteral("Words3000-%1.txt").arg(suffix))
                                                 : vocabularyFile,
                        QString());
        // A file that yields no words ends the run here, before any figures are worked out from an
        // empty list.
        if (vocabulary.size() == 0) {
            std::fprintf(stderr, "no vocabulary\n");
            return 1;
        }
        result = KeystrokeSavings::withFileOrder(text, vocabulary, count);
    } else {
        auto model = std::make_shared<NgramModel>();
        const QString path =
            modelFile.isEmpty() ? besideProgram(QStringLiteral("LanguageModel-%1.clm").arg(suffix)) : modelFile;
        QString error;
        if (!model->load(path, &error)) {
            std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
        // The predictor is new for each run, so learning, when on, starts from this text alone.
        LanguagePredictor predictor(model);
        result = KeystrokeSavings::withLanguageModel(text, predictor, count, learning);
    }

    if (json) {
        // The counts are passed as double, which holds whole numbers exactly up to 2^53. The
        // savings stay a fraction here, while the table shows a percentage: 0.453 is printed there
        // as 45.3 %.
        const QJsonObject object{
            {QStringLiteral("ksr"), result.ksr()},
            {QStringLiteral("bits_per_char"), result.bitsPerCharacter()},
            {QStringLiteral("characters"), double(result.characters)},
            {QStringLiteral("keystrokes"), double(result.keystrokes)},
            {QStringLiteral("picks"), double(result.picks)},
            {QStringLiteral("words"), double(result.words)},
            {QStringLiteral("scored_characters"), double(result.scoredSymbols)},
            {QStringLiteral("suggestions"), count},
            {QStringLiteral("learning"), learning},
            {QStringLiteral("language"), language},
            {QStringLiteral("ranking"), ranking},
        };
        // The compact form puts the whole object on one line, easy to collect from several runs.
        std::printf("%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
    } else {
        std::printf("%-22s %s\n", "text", qPrintable(textFile));
        std::printf("%-22s %s, %d suggestions, learning %s\n", "ranking", qPrintable(ranking), count,
                    learning ? "on" : "off");
        // The casts make the arguments match %lld whatever integer type the fields have.
        std::printf("%-22s %lld\n", "characters", static_cast<long long>(result.characters));
        std::printf("%-22s %lld (%lld picks)\n", "keystrokes", static_cast<long long>(result.keystrokes),
                    static_cast<long long>(result.picks));
        std::printf("%-22s %.1f %%\n", "keystroke savings", 100.0 * result.ksr());
        // The line is left out when no symbol was scored, as there is then nothing to average
        // over.
        if (result.scoredSymbols > 0)
            std::printf("%-22s %.3f\n", "bits per character", result.bitsPerCharacter());
    }
    return 0;
}
