// clavimo_rate: how fast a simulated switch, pointer or gaze user writes a text with a keyboard,
// typed through the real selection engine, key executor and word prediction on a simulated clock.
#include "RateRun.h"
#include "UserProfile.h"

#include "selection/SelectorMode.h"

#include "KeystrokeSavingsCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Builds the mode and user sections from selectorModes() and userProfiles(), so a new entry in
// either table shows up here without an edit. The option descriptions around them are fixed text
// and have to be kept in step with main by hand.
void printHelp(QTextStream &out)
{
    out << "Usage: clavimo_rate --keys FILE [--profile FILE] --mode CODE --user NAME --timing defaults|tuned\n"
           "                    --suggestions on|off [--gaze-assist on|off] --text FILE [--chars N]\n"
           "                    [--seed N] [--json]\n"
           "\n"
           "Types the text through the real keyboard (selection engine, key executor, word prediction)\n"
           "with a simulated user on a simulated clock, and prints how fast it went. Corrections are\n"
           "included; the final text must equal the target, or the run says so and fails.\n"
           "\n"
           "  --keys FILE         key definition file (setting 6)\n"
           "  --profile FILE      profile (INI) whose settings are used; default: the built-in ones\n"
           "  --mode CODE         selector mode, the menu's code (several: comma-separated):\n";
    // Codes are padded to three characters so that the captions line up: 1 gets two spaces after
    // it and 0A gets one.
    for (const SelectorModeEntry &entry : selectorModes())
        out << "                        " << QString::fromLatin1(entry.code).leftJustified(3) << " "
            << QString::fromLatin1(entry.caption) << "\n";
    out << "                      mode 0 is typed by pointing and clicking (pointer selection); 0A and 0B\n"
           "                      with the direction keys (setting 26) and a timed hold of the switch\n"
           "  --user NAME         simulated user (several: comma-separated):\n";
    // Profiles hold milliseconds and a probability, while the help shows seconds and percent: the
    // novice's 600 prints as 0.6 s and its 0.05 as 5 %. The negative width left-aligns the name in
    // ten columns.
    for (const UserProfile &user : userProfiles())
        out << QStringLiteral("                        %1 reaction %2 s, press noise %3 s, stray presses %4 %, "
                              "hold margin %5 s, list look %6 s, look %7 s, aim error %8 px\n")
                   .arg(QString::fromLatin1(user.name), -10)
                   .arg(user.reactionMs / 1000)
                   .arg(user.pressNoiseMs / 1000)
                   .arg(user.strayProbability * 100)
                   .arg(user.holdMarginMs / 1000)
                   .arg(user.listLookMs / 1000)
                   .arg(user.gazeMoveMs / 1000)
                   .arg(user.gazeErrorPx);
    out << "  --timing WHICH      defaults: the profile's timing; tuned: the step, selection and dwell\n"
           "                      times that give this user the highest rate (printed with the result)\n"
           "  --suggestions S     on: the user looks at the suggestion list after each letter and takes\n"
           "                      the word with QUICK and a digit when that saves selections; off: never\n"
           "  --gaze-assist A     the gaze modes (4, 5) with a dwell per key that follows the language\n"
           "                      model (with its rest and repeat rules and the likely keys' reach),\n"
           "                      the steadying filter on the pointer and the grace time as the\n"
           "                      built-in settings have them (on), or all of them off; default: as\n"
           "                      the profile says\n"
           "  --text FILE         UTF-8 text; whitespace becomes single spaces, characters no key types\n"
           "                      are skipped and counted\n"
           "  --chars N           type only the first N characters\n"
           "  --seed N            seed of the user's random draws (default 1): the same seed gives the\n"
           "                      same figures\n"
           "  --json              one JSON object per run, each on a single line\n"
           "  --ksr ...           keystroke savings of the word prediction (its own options)\n"
           "  --help              this text\n";
}

// Returns the argument that follows the first exact match of name, or fallback when the option is
// absent or comes last. The following argument is taken as it stands, even if it is itself an
// option, and the form --name=value is not recognised.
QString valueOf(const QStringList &args, const QString &name, const QString &fallback = QString())
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

} // namespace

// Checks every argument before the first run, so a bad value in a list ends the program before it
// has printed any result. Exit codes: 0 when each run reached its text, 1 when at least one did
// not, 2 for arguments or files that are refused; --ksr returns its command's own code.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Handled first because that command has its own options: the checks for --keys and --text
    // below do not apply to it, and --ksr together with --help goes to the command as well.
    if (args.contains(QStringLiteral("--ksr")))
        return runKeystrokeSavingsCommand(args);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        printHelp(out);
        return 0;
    }

    const QString keys = valueOf(args, QStringLiteral("--keys"));
    const QString textFile = valueOf(args, QStringLiteral("--text"));
    const QString profile = valueOf(args, QStringLiteral("--profile"));
    if (keys.isEmpty() || textFile.isEmpty()) {
        err << "clavimo_rate: --keys and --text are required (see --help)\n";
        return 2;
    }
    // The profile is optional, so an empty path passes. isFile also refuses a folder, which a
    // plain existence test would let through.
    for (const QString &file : {keys, textFile, profile})
        if (!file.isEmpty() && !QFileInfo(file).isFile()) {
            err << "clavimo_rate: no such file: " << file << "\n";
            return 2;
        }
    QFile text(textFile);
    if (!text.open(QIODevice::ReadOnly)) {
        err << "clavimo_rate: cannot read " << textFile << "\n";
        return 2;
    }

    RateRequest base;
    // Paths are made absolute here because the current folder changes before the runs start; a
    // relative path opened after that would be looked up in the scratch folder.
    base.keyFile = QFileInfo(keys).absoluteFilePath();
    base.profileFile = profile.isEmpty() ? QString() : QFileInfo(profile).absoluteFilePath();
    // Read once, so every run types from the same text, whatever its mode or user.
    base.text = QString::fromUtf8(text.readAll());
    // Text that is not a number gives 0, the same as leaving the option out.
    base.chars = valueOf(args, QStringLiteral("--chars"), QStringLiteral("0")).toInt();
    // Text that is not a number gives seed 0 here, not the default 1.
    base.seed = valueOf(args, QStringLiteral("--seed"), QStringLiteral("1")).toULongLong();
    // The word lists sit beside the program in a build tree and beside the keyboard elsewhere.
    base.dataFolder = QFileInfo::exists(app.applicationDirPath() + QStringLiteral("/Words3000-En.txt"))
        ? app.applicationDirPath()
        : QFileInfo(base.keyFile).absolutePath();

    // Each of these options is a comma-separated list whose default has one entry, so a command
    // line with only --keys and --text makes a single run.
    const QStringList modes = valueOf(args, QStringLiteral("--mode"), QStringLiteral("1")).split(QLatin1Char(','));
    const QStringList users =
        valueOf(args, QStringLiteral("--user"), QStringLiteral("practiced")).split(QLatin1Char(','));
    const QStringList timings =
        valueOf(args, QStringLiteral("--timing"), QStringLiteral("defaults")).split(QLatin1Char(','));
    const QStringList suggestions =
        valueOf(args, QStringLiteral("--suggestions"), QStringLiteral("off")).split(QLatin1Char(','));
    // Splitting an empty string yields one empty entry, not an empty list. The innermost loop
    // below depends on this: without --gaze-assist it still runs once, with an empty value that
    // leaves the choice to the profile.
    const QStringList assists = valueOf(args, QStringLiteral("--gaze-assist"), QString()).split(QLatin1Char(','));
    for (const QString &a : assists)
        if (!a.isEmpty() && a != QLatin1String("on") && a != QLatin1String("off")) {
            err << "clavimo_rate: --gaze-assist is on or off\n";
            return 2;
        }
    for (const QString &mode : modes)
        if (!selectorModeByCode(mode)) {
            err << "clavimo_rate: unknown mode " << mode << " (see --help)\n";
            return 2;
        }
    // This check is what lets the loop below store the result of userProfile without testing it
    // for null.
    for (const QString &user : users)
        if (!userProfile(user)) {
            err << "clavimo_rate: unknown user " << user << " (novice, practiced, expert)\n";
            return 2;
        }
    for (const QString &timing : timings)
        if (timing != QLatin1String("defaults") && timing != QLatin1String("tuned")) {
            err << "clavimo_rate: --timing is defaults or tuned\n";
            return 2;
        }
    for (const QString &s : suggestions)
        if (s != QLatin1String("on") && s != QLatin1String("off")) {
            err << "clavimo_rate: --suggestions is on or off\n";
            return 2;
        }

    // Whatever a key's command writes (saved work, learnt words) lands in a scratch folder.
    QTemporaryDir scratch;
    // The folder is removed when scratch goes out of scope at the end of main, so it has to
    // outlive all runs, and nothing written there is kept. All runs share it.
    QDir::setCurrent(scratch.path());

    const bool json = args.contains(QStringLiteral("--json"));
    // With --json the header is left out, so that each line of standard output is a JSON object.
    if (!json)
        out << rateTableHeader() << "\n";
    bool allReached = true;
    // Runs every combination, with the last list changing fastest: two modes, two users and
    // suggestions on,off make 2 x 2 x 1 x 2 x 1 = 8 runs.
    for (const QString &mode : modes)
        for (const QString &user : users)
            for (const QString &timing : timings)
                for (const QString &s : suggestions)
                    for (const QString &assist : assists) {
                        // A fresh copy for each run, so nothing set for one combination carries
                        // over to the next.
                        RateRequest request = base;
                        request.gazeAssist = assist;
                        request.modeCode = mode;
                        request.user = userProfile(user);
                        // The checks above leave only two possible words, so anything but tuned
                        // means defaults here; the same goes for on and off in the suggestions.
                        request.tuned = timing == QLatin1String("tuned");
                        request.suggestions = s == QLatin1String("on");
                        const RateResult result = measureRate(request);
                        // One missed text settles the exit code, but the remaining combinations
                        // still run.
                        allReached = allReached && result.reached;
                        if (json)
                            out << QJsonDocument(rateJson(request, result)).toJson(QJsonDocument::Compact) << "\n";
                        else
                            out << rateTableRow(request, result) << "\n";
                        // Sends each result out as soon as its run ends, so a long series shows
                        // its progress and an interrupted one keeps the finished rows.
                        out.flush();
                        // The reason goes to standard error, which keeps the table or JSON on
                        // standard output free of other text.
                        if (!result.reached)
                            err << "clavimo_rate: mode " << mode << ", " << user
                                << ": the text was not reached: " << result.failure << "\n";
                    }
    return allReached ? 0 : 1;
}
