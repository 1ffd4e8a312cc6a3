/*
 * Checks how a file name and its parameters become a LaunchPlan, and that starting a plan hands
 * over the right arguments. The first tests call LaunchPlan::forOpen with a made-up program
 * finder, so the programs installed on the machine play no part. The RealProgram tests go through
 * the interpreter instead: the recording host collects the plans, the test starts one itself, and
 * a small script writes down the arguments it received.
 */
#include "CommandFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Stands in for the search of installed programs: a listed name is found in /usr/bin, and another
// gives an empty string, meaning not found. The list is captured by value because the returned
// function outlives the caller's temporary list.
LaunchPlan::ExecutableFinder knowing(const QStringList &names)
{
    return
        [names](const QString &name) { return names.contains(name) ? QStringLiteral("/usr/bin/") + name : QString(); };
}

TEST(CommandLaunch, WindowsProgramsMapToTheDesktop)
{
    // Both calculators are known and xcalc is listed first, yet kcalc is expected, so the
    // preference comes from forOpen and not from this list.
    LaunchPlan calc = LaunchPlan::forOpen(QStringLiteral("CALC.exe"), QString(), knowing({"xcalc", "kcalc"}));
    EXPECT_EQ(calc.kind, LaunchPlan::Program);
    EXPECT_EQ(calc.program, "/usr/bin/kcalc");
    EXPECT_EQ(calc.arguments, QStringList());
    EXPECT_EQ(LaunchPlan::forOpen(QStringLiteral("calc.exe"), QString(), knowing({})).kind, LaunchPlan::Nothing);

    LaunchPlan editor = LaunchPlan::forOpen(QStringLiteral("notepad.exe"), QString(), knowing({"mousepad"}));
    EXPECT_EQ(editor.kind, LaunchPlan::Program);
    EXPECT_EQ(editor.program, "/usr/bin/mousepad");

    // With a file to edit, the plan is to open that document instead of the editor. The relative
    // name is resolved against the current directory and its blank needs no quoting.
    LaunchPlan file =
        LaunchPlan::forOpen(QStringLiteral("notepad.exe"), QStringLiteral("My Work.txt"), knowing({"mousepad"}));
    EXPECT_EQ(file.kind, LaunchPlan::Document);
    EXPECT_EQ(file.url, QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("My Work.txt"))));
}

TEST(CommandLaunch, ParametersBecomeArgumentsNeverAShellLine)
{
    const LaunchPlan plan = LaunchPlan::forOpen(
        QStringLiteral("tool"), QStringLiteral("-a 'two words' \"$(touch x)\" ; rm -rf / `id` *"), knowing({"tool"}));
    EXPECT_EQ(plan.kind, LaunchPlan::Program);
    EXPECT_EQ(plan.program, "/usr/bin/tool");
    // The text is cut at blanks. Double quotes hold an argument together and are removed, while
    // single quotes are ordinary characters, so 'two words' becomes two arguments.
    EXPECT_EQ(plan.arguments, (QStringList{"-a", "'two", "words'", "$(touch x)", ";", "rm", "-rf", "/", "`id`", "*"}));
}

TEST(CommandLaunch, DocumentsUrlsAndNothing)
{
    const LaunchPlan url =
        LaunchPlan::forOpen(QStringLiteral("https://example.org/a?b=1"), QStringLiteral("x"), knowing({}));
    EXPECT_EQ(url.kind, LaunchPlan::Document);
    EXPECT_EQ(url.url, QUrl(QStringLiteral("https://example.org/a?b=1")));

    QTemporaryDir dir;
    QFile note(dir.filePath(QStringLiteral("note.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    // The file exists on disk, which is what makes it a document here; the missing gone.txt below
    // gives Nothing.
    const LaunchPlan document = LaunchPlan::forOpen(note.fileName(), QStringLiteral("--flag"), knowing({}));
    EXPECT_EQ(document.kind, LaunchPlan::Document);
    EXPECT_EQ(document.url, QUrl::fromLocalFile(note.fileName()));

    // An empty name gives Nothing even though the finder knows the parameter, so a parameter is
    // not taken for the program.
    EXPECT_EQ(LaunchPlan::forOpen(QString(), QStringLiteral("x"), knowing({"x"})).kind, LaunchPlan::Nothing);
    EXPECT_EQ(LaunchPlan::forOpen(QStringLiteral("  "), QString(), knowing({})).kind, LaunchPlan::Nothing);
    EXPECT_EQ(LaunchPlan::forOpen(QStringLiteral("no-such-thing"), QString(), knowing({})).kind, LaunchPlan::Nothing);
    EXPECT_EQ(LaunchPlan::forOpen(dir.filePath(QStringLiteral("gone.txt")), QString(), knowing({})).kind,
              LaunchPlan::Nothing);
}

// A real program started the way the commands start one: the arguments arrive one by one,
// and nothing in them is run by a shell.
struct RealProgram : ::testing::Test {
    QTemporaryDir dir;
    // Read when the fixture is built, before a test changes the variable. TearDown also runs after
    // a failed ASSERT, so later tests get the old value back.
    QByteArray path = qgetenv("PATH");

    void TearDown() override { qputenv("PATH", path); }

    QString makeScript(const QString &name)
    {
        const QString script = dir.filePath(name);
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes one argument a line to a temporary file and renames it when complete.
        // The reader waits for the final name, so it cannot see a half-written list.
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                   "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/"
                   + name.toUtf8() + ".args\"\n");
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        return script;
    }

    QStringList argumentsOf(const QString &name)
    {
        QFile file(dir.filePath(name + QStringLiteral(".args")));
        // The started program runs on its own, so its result is polled every 20 ms for up to 10
        // seconds.
        const QDeadlineTimer deadline(10000);
        while (!file.exists() && !deadline.hasExpired())
            QThread::msleep(20);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not started>")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Each argument ends with a line break, so the split leaves an empty last entry. With no
        // arguments the file is empty and the result is an empty list.
        lines.removeLast();
        return lines;
    }
};

TEST_F(RealProgram, ExecuteStartsItWithItsArguments)
{
    const QString script = makeScript(QStringLiteral("tool.sh"));
    CommandFixture f;
    const QString pwned = dir.filePath(QStringLiteral("pwned"));
    // %2 is a path that a shell would create through the last two parts. Passed on directly, they
    // are cut at the blanks into plain pieces such as "$(touch".
    f.run(QStringLiteral("EXECUTE,%1,\"two words\" ;touch%2 $(touch %2) `touch %2`").arg(script, pwned));
    ASSERT_EQ(f.host.launches.size(), 1);
    ASSERT_TRUE(f.host.launches[0].start());
    EXPECT_EQ(argumentsOf(QStringLiteral("tool.sh")),
              (QStringList{"two words", ";touch" + pwned, "$(touch", pwned + ")", "`touch", pwned + "`"}));
    // Checked after the arguments have arrived, so the script has already run by then.
    EXPECT_FALSE(QFile::exists(pwned));
}

TEST_F(RealProgram, ExecWithoutAFileStartsTheCalculator)
{
    makeScript(QStringLiteral("gnome-calculator"));
    // The test directory comes first so that its script is found before an installed calculator.
    // The old path stays behind it because the script needs dirname and mv.
    qputenv("PATH", dir.path().toUtf8() + ":" + path);
    CommandFixture f;
    f.run(QStringLiteral("EXEC"));
    f.run(QStringLiteral("CMDA2"));
    f.run(QStringLiteral("E,gnome-calculator,-x"));
    ASSERT_EQ(f.host.launches.size(), 3);
    for (const LaunchPlan &plan : f.host.launches) {
        EXPECT_EQ(plan.kind, LaunchPlan::Program);
        EXPECT_EQ(plan.program, dir.filePath(QStringLiteral("gnome-calculator")));
    }
    EXPECT_EQ(f.host.launches[0].arguments, QStringList());
    EXPECT_EQ(f.host.launches[2].arguments, QStringList{"-x"});
    // Only the last plan is started, so the argument file can come from no other run.
    ASSERT_TRUE(f.host.launches[2].start());
    EXPECT_EQ(argumentsOf(QStringLiteral("gnome-calculator")), QStringList{"-x"});
}

} // namespace
