/*
 * Runs the commands that save and load work files and profiles, then checks the files on disk, the
 * output text and the calls the host recorded. The commands use relative names, so each test
 * depends on the temporary folder being the current one. The failure tests put a CLEAR behind the
 * failing command: text that is still there proves that the list was abandoned.
 */
#include "CommandFixture.h"

#include "TemporaryWorkFolder.h"

namespace {

// Work files are written and read in a temporary current folder, as in the program folder.
struct CommandFiles : ::testing::Test, CommandFixture {
    TemporaryWorkFolder dir;

    // Without this stop, a test whose folder could not be made would read and write in the real
    // current folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A file that cannot be read gives "<missing>", so a save that wrote nothing fails the
    // comparison visibly.
    QString read(const QString &name) { return dir.readText(name); }
    void write(const QString &name, const QByteArray &content) { writeAll(dir.filePath(name), content); }
};

TEST_F(CommandFiles, SaveAndSaveFileWriteTheOutputText)
{
    // The text has no line break after "two", yet the saved file ends with one.
    output.setText(QStringLiteral("one\r\ntwo"));
    // As the output window writes it: every line ends with CR LF.
    run(QStringLiteral("SAVE"));
    EXPECT_EQ(read(QStringLiteral("SavedWork_.txt")), "one\r\ntwo\r\n");
    // The short form works in lower case too, and a name after the comma replaces the default
    // SavedWork_.txt.
    run(QStringLiteral("s,named.txt"));
    EXPECT_EQ(read(QStringLiteral("named.txt")), "one\r\ntwo\r\n");
    run(QStringLiteral("SAVEFILE,other.txt"));
    EXPECT_EQ(read(QStringLiteral("other.txt")), "one\r\ntwo\r\n");
    // Successful saves tell the host nothing.
    EXPECT_EQ(host.calls, QStringList());
}

TEST_F(CommandFiles, LoadAndLoadFileReplaceTheOutputText)
{
    write(QStringLiteral("SavedWork_.txt"), "saved");
    write(QStringLiteral("x.txt"), "from x");
    output.setText(QStringLiteral("old"));
    // Without a name, LOAD reads the same default file that SAVE writes.
    run(QStringLiteral("LOAD"));
    EXPECT_EQ(output.text(), "saved");
    run(QStringLiteral("LOADFILE,x.txt"));
    EXPECT_EQ(output.text(), "from x");
    run(QStringLiteral("L,SavedWork_.txt"));
    EXPECT_EQ(output.text(), "saved");
}

TEST_F(CommandFiles, DatedWorkFile)
{
    output.setText(QStringLiteral("dated"));
    run(QStringLiteral("CMDA1"));
    // The stamp is a constant here, so the fixture's time has to stay at exactly this second.
    EXPECT_EQ(read(QStringLiteral("SavedWork_2015_03_07-14_05_09.txt")), "dated\r\n");

    // Each star in the pattern becomes the whole stamp, so two stars put it in the name twice.
    host.store.SetParamStr(Setting::WorkFilePattern, QStringLiteral("Diary-*-*.txt"));
    run(QStringLiteral("CMDA3"));
    const QString name = QStringLiteral("Diary-2015_03_07-14_05_09-2015_03_07-14_05_09.txt");
    EXPECT_EQ(read(name), "dated\r\n");
    // Only CMDA3 opens the file it saved; CMDA1 before it launched nothing, hence a single launch.
    ASSERT_EQ(host.launches.size(), 1);
    EXPECT_EQ(host.launches[0].kind, LaunchPlan::Document);
    // The launch gets the full path although the pattern is a relative name.
    EXPECT_EQ(host.launches[0].url, QUrl::fromLocalFile(dir.filePath(name)));
}

TEST_F(CommandFiles, FileErrorIsShownAndAbandonsTheRestOfTheList)
{
    host.target = 5;
    output.setText(QStringLiteral("keep me"));
    // "MULTI," both starts a list and divides it: the first case is CMD00, then LOAD,missing.txt,
    // then CLEAR.
    struct Case {
        const char *command;
        const char *error;
    } cases[] = {
        {"MULTI,CMD00MULTI,LOAD,missing.txtMULTI,CLEAR", "Cannot open file \"missing.txt\"."},
        {"MULTI,LOADMULTI,CLEAR", "Cannot open file \"SavedWork_.txt\"."},
        {"MULTI,LOADFILEMULTI,CLEAR", "Cannot open file \"\"."},
        {"MULTI,SAVEFILEMULTI,CLEAR", "Cannot create file \"\"."},
        {"MULTI,SAVE,no/such/folder.txtMULTI,CLEAR", "Cannot create file \"no/such/folder.txt\"."},
        {"MULTI,CMDA3MULTI,CLEAR", "Cannot create file \"nofolder/x.txt\"."},
    };
    // The folder in this pattern does not exist, so the save in CMDA3 fails.
    host.store.SetParamStr(Setting::WorkFilePattern, QStringLiteral("nofolder/x.txt"));
    for (const Case &c : cases) {
        host.calls.clear();
        sender.calls.clear();
        // Set anew for each case, because the CMD00 of the first one adds a space. The caret at 7
        // is the end of "keep me", so that space lands behind the text and the startsWith check
        // still holds.
        output.setText(QStringLiteral("keep me"));
        output.setSelStart(7);
        run(QString::fromUtf8(c.command));
        ASSERT_EQ(host.calls.size(), 1) << c.command;
        // The first line is the message and the second, if there is one, the system's reason. An
        // empty name gives one line, a name that was tried gives two.
        const QStringList report = host.calls[0].split(QLatin1Char('\n'));
        EXPECT_EQ(report[0], QStringLiteral("error ") + QString::fromUtf8(c.error)) << c.command;
        // The system's reason follows when a file was tried, never a stale one otherwise.
        EXPECT_EQ(report.size(), QString::fromUtf8(c.error).contains(QStringLiteral("\"\"")) ? 1 : 2) << c.command;
        EXPECT_TRUE(output.text().startsWith(QStringLiteral("keep me"))) << c.command;
        // Only a CMD00 in front of the failing command completed, with its "0" and backspace.
        const int completed = QString::fromUtf8(c.command).startsWith(QStringLiteral("MULTI,CMD00")) ? 1 : 0;
        EXPECT_EQ(sender.calls.size(), 2 * completed) << c.command;
    }
    // CMDA3 must not open a document that it could not save.
    EXPECT_TRUE(host.launches.isEmpty());
}

TEST_F(CommandFiles, HugeFileNamesAreShortenedInTheErrorReport)
{
    // The name is a million characters long, yet the whole report has to stay below 1000. Both its
    // beginning and its ".txt" end must survive, so the cut has to fall in the middle.
    const QString name = QString(1000000, QLatin1Char('n')) + QStringLiteral(".txt");
    run(QStringLiteral("LOADFILE,") + name);
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_LT(host.calls[0].size(), 1000);
    EXPECT_TRUE(host.calls[0].startsWith(QStringLiteral("error Cannot open file \"nnn")))
        << host.calls[0].left(80).toStdString();
    EXPECT_TRUE(host.calls[0].contains(QStringLiteral("n.txt\"."))) << host.calls[0].left(300).toStdString();
}

TEST_F(CommandFiles, ErrorInsideAMacroEndsTheMacroAndItsList)
{
    output.setText(QStringLiteral("a [LOAD,missing.txt] b"));
    run(QStringLiteral("MULTI,MACROSMULTI,CLEAR"));
    // The bracketed command is taken out of the text even though it fails, which leaves the two
    // spaces around it. CLEAR did not run, or the text would be empty.
    EXPECT_EQ(output.text(), "a  b");
    EXPECT_EQ(host.calls, QStringList{"error Cannot open file \"missing.txt\".\nNo such file or directory"});
}

TEST_F(CommandFiles, Profiles)
{
    SettingsStore other;
    other.SetParamStr(Setting::ColumnCount, QStringLiteral("7"));
    const QString path = dir.filePath(QStringLiteral("other.ini"));
    ASSERT_TRUE(other.SaveProfileFile(path));

    run(QStringLiteral("LOADPROFILE,") + path);
    EXPECT_EQ(host.store.GetParamStr(Setting::ColumnCount), "7");
    // The order counts: the profile is reported first, then the log entry, then setCurrent.
    EXPECT_EQ(host.calls, (QStringList{"profile " + path, "log Load Profile:" + path, "setCurrent"}));

    host.calls.clear();
    // Without a file name the command does nothing and reports no error.
    run(QStringLiteral("LOADPROFILE"));
    EXPECT_EQ(host.calls, QStringList());

    // The row count is changed after the load, so the saved file must hold the loaded 7 columns
    // together with the new 3 rows.
    host.store.SetParamStr(Setting::RowCount, QStringLiteral("3"));
    run(QStringLiteral("SAVEPROFILE,saved.ini"));
    SettingsStore reread;
    // The relative name given to SAVEPROFILE has to end up in the current folder, which is the
    // temporary one.
    ASSERT_TRUE(reread.LoadProfileFile(dir.filePath(QStringLiteral("saved.ini"))));
    EXPECT_EQ(reread.GetParamStr(Setting::ColumnCount), "7");
    EXPECT_EQ(reread.GetParamStr(Setting::RowCount), "3");
}

} // namespace
