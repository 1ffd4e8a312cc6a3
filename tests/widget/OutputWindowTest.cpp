/*
 * Drives the output window by hand: its timer is stopped, and the tests call the tick, the save
 * and the load themselves. Text goes in through `output`, which is the window's own text, and
 * settings go in as strings through the store, from where the window reads them on a tick, on
 * showing or in an apply call. A rebuild is played as saveCurrentWork() followed by
 * loadCurrentWork(), and a close as saveCurrentWorkAtClose(). Results are read from the caption,
 * the caret marker, the bytes of the files and the log.
 */
#include "actions/OutputText.h"
#include "actions/MemoOutputText.h"
#include "actions/OutputWindow.h"
#include "actions/WorkFile.h"
#include "core/SafeFile.h"
#include "core/Log.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class OutputWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memo.refreshTimer->stop(); // the tests drive the tick themselves
        // The log file name is shared by the whole process, so each test points it into its own
        // directory and reads only its own entries.
        Log::setFileName(dir.filePath("clavimo.log"));
        // Set before a test loads or saves, so that the work file is one inside the temporary
        // directory.
        store.SetParamStr(Setting::CurrentWorkFile, dir.filePath("CurrentWork.txt"));
    }

    // The output window shown while another window, as the keyboard is, has the focus.
    void showBesideTheActiveKeyboard(QWidget &keyboard)
    {
        memo.show();
        keyboard.show();
        // The marker depends on which window has the focus, so the test hands the activation over
        // explicitly and does not rely on the order of showing.
        QApplication::setActiveWindow(&keyboard);
        keyboard.setFocus();
    }

    QTemporaryDir dir;
    SettingsStore store;
    // Refers to `store`, and `output` below refers to this window, so the three have to stay in
    // this order.
    OutputWindow memo{store};
    OutputText &output = memo.output();
};

TEST_F(OutputWindowTest, CaptionShowsCaretLineAndPosition)
{
    output.setText("ab\r\ncde");
    output.setCaret(2, 1);
    memo.refreshCaretAndCaption();
    EXPECT_EQ(memo.windowTitle(), "X2  Y1  L3  C7  P6");

    output.setText("abcde\r\nfghij");
    output.setCaret(3, 1);
    memo.refreshCaretAndCaption();
    EXPECT_EQ(memo.windowTitle(), "X3  Y1  L5  C12  P10");

    output.setText(QString::fromUtf8("é😀\r\nЖ"));
    output.setCaret(1, 1);
    memo.refreshCaretAndCaption();
    // The emoji counts as one: two characters, the break and one letter give 5, and the caret is
    // at the end.
    EXPECT_EQ(memo.windowTitle(), "X1  Y1  L1  C5  P5");

    output.clear();
    memo.refreshCaretAndCaption();
    EXPECT_EQ(memo.windowTitle(), "X0  Y0  L0  C0  P0");
}

TEST_F(OutputWindowTest, CaptionIsWorkedOutOnlyWhenTextOrCaretChange)
{
    // A large text: the idle tick must not walk it again and again.
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("line of the user's text\r\n");
    output.setText(text + "end");
    memo.refreshCaretAndCaption();
    // Counted from here on, as filling the window may already have caused updates of its own.
    const int afterText = memo.captionUpdates();
    for (int i = 0; i < 20; ++i)
        memo.refreshCaretAndCaption();
    EXPECT_EQ(memo.captionUpdates(), afterText);

    output.setCaret(1, 5);
    memo.refreshCaretAndCaption();
    memo.refreshCaretAndCaption();
    // Two ticks after one caret move give one update: the second finds nothing changed.
    EXPECT_EQ(memo.captionUpdates(), afterText + 1);
    EXPECT_EQ(memo.windowTitle(), "X1  Y5  L23  C500003  P126");

    output.replaceSelection("!");
    memo.refreshCaretAndCaption();
    // The insertion changes both the text and the caret but costs one update, because the window
    // looks at both in the same tick.
    EXPECT_EQ(memo.captionUpdates(), afterText + 2);
    EXPECT_EQ(memo.windowTitle(), "X2  Y5  L24  C500004  P127");
}

TEST_F(OutputWindowTest, MarkerBlinksWhileTheKeyboardWindowHasTheFocus)
{
    QWidget keyboard;
    showBesideTheActiveKeyboard(keyboard);
    ASSERT_FALSE(memo.editor->hasFocus());

    QString seen;
    for (int tick = 0; tick < 18; ++tick) {
        memo.refreshCaretAndCaption();
        seen += memo.caretMarker->isVisible() ? '#' : '.';
    }
    // The cycle is nine ticks, five hidden and four shown. The first hidden run has only four, so
    // 18 ticks end on the first hidden tick of a third round.
    EXPECT_EQ(seen, "....####.....####.");

    // The memo's own caret is shown while it has the focus: no marker.
    QApplication::setActiveWindow(&memo);
    memo.editor->setFocus();
    ASSERT_TRUE(memo.editor->hasFocus());
    // Nine ticks cover a whole cycle, so a marker shown in any part of it would be seen.
    for (int tick = 0; tick < 9; ++tick) {
        memo.refreshCaretAndCaption();
        EXPECT_FALSE(memo.caretMarker->isVisible()) << tick;
    }
}

// As a desktop caret: after the blink timeout since the last input or text change the marker
// stays shown and nothing wakes the window; the next input or text change starts the blinking.
TEST_F(OutputWindowTest, MarkerStopsBlinkingAfterTheTimeoutAndStaysShown)
{
    QWidget keyboard;
    showBesideTheActiveKeyboard(keyboard);
    ASSERT_FALSE(memo.editor->hasFocus());
    ASSERT_TRUE(memo.markerBlinking());

    // With a timeout of zero any time since the last input is long enough, which spares the test a
    // real wait.
    memo.blinkTimeoutMs = 0; // the timeout has passed
    for (int tick = 0; tick < 9; ++tick) {
        memo.refreshCaretAndCaption();
        EXPECT_TRUE(memo.caretMarker->isVisible()) << tick;
        EXPECT_FALSE(memo.refreshTimer->isActive()) << "no further blink edge is due, tick " << tick;
    }
    EXPECT_FALSE(memo.markerBlinking());

    // Put back before noteInput(); with the timeout still at zero the blinking would count as over
    // at once.
    memo.blinkTimeoutMs = OutputWindow::kBlinkTimeoutMs;
    memo.noteInput();
    EXPECT_TRUE(memo.markerBlinking());
    EXPECT_TRUE(memo.refreshTimer->isActive()) << "the next input starts the blinking";
    QString seen;
    for (int tick = 0; tick < 9; ++tick) {
        memo.refreshCaretAndCaption();
        seen += memo.caretMarker->isVisible() ? '#' : '.';
    }
    // Input begins in the shown part of the cycle, so the marker is there at the first tick after
    // a key. Three shown, five hidden, then shown again keeps to the nine ticks.
    EXPECT_EQ(seen, "###.....#");
    EXPECT_TRUE(memo.refreshTimer->isActive());

    // A text change counts as input too.
    memo.blinkTimeoutMs = 0;
    memo.refreshCaretAndCaption();
    // Stopped by hand, so that an active timer below can only come from the text change.
    memo.refreshTimer->stop();
    memo.blinkTimeoutMs = OutputWindow::kBlinkTimeoutMs;
    output.setText("typed");
    EXPECT_TRUE(memo.markerBlinking());
    EXPECT_TRUE(memo.refreshTimer->isActive());
}

TEST_F(OutputWindowTest, MarkerFollowsTheVisibleCaret)
{
    QWidget keyboard;
    store.SetParamStr(Setting::OutputFontSize, "10");
    // A fixed height that 40 lines do not fit into, as the scrolling further down needs a scroll
    // bar with room to move.
    memo.resize(400, 300);
    memo.show();
    keyboard.show();
    QApplication::setActiveWindow(&keyboard);
    QString text;
    for (int i = 0; i < 40; ++i)
        text += "line\r\n";
    output.setText(text);
    output.setCaret(0, 1);
    memo.refreshCaretAndCaption();
    const QRect atStart = memo.caretMarker->geometry();
    EXPECT_EQ(atStart.width(), 2);
    EXPECT_EQ(atStart.height(), QFontMetrics(memo.editor->font()).height());

    output.setCaret(4, 1);
    memo.refreshCaretAndCaption();
    // The caret is behind four letters; asking only for more than the width of three leaves room
    // for rounding and kerning.
    EXPECT_GT(memo.caretMarker->x(), atStart.x() + QFontMetrics(memo.editor->font()).horizontalAdvance("lin"));
    EXPECT_EQ(memo.caretMarker->y(), atStart.y());

    output.setCaret(0, 2);
    memo.refreshCaretAndCaption();
    // Proves that the marker really moved down, without which the comparison after scrolling would
    // hold for a marker that never moves.
    const int lineStep = memo.caretMarker->y() - atStart.y();
    EXPECT_GT(lineStep, 0);

    // Scrolled one line down, the marker moves up by one line with the caret it marks.
    memo.editor->verticalScrollBar()->setValue(1);
    memo.refreshCaretAndCaption();
    // (less the document's top margin, which scrolls away with the first line)
    EXPECT_NEAR(memo.caretMarker->y(), atStart.y(), memo.editor->document()->documentMargin());
    EXPECT_EQ(output.firstVisibleLine(), 1);
}

TEST_F(OutputWindowTest, FontComesFromTheSettingsEveryTick)
{
    store.SetParamStr(Setting::OutputFont, "DejaVu Sans");
    store.SetParamStr(Setting::OutputFontSize, "17");
    // No apply call is needed for the font: the tick reads both settings again, which is also why
    // the size set directly below does not last.
    memo.refreshCaretAndCaption();
    EXPECT_EQ(memo.editor->font().pointSize(), 17);
    EXPECT_EQ(memo.editor->font().family(), "DejaVu Sans");

    output.setFontSize(40); // as the FONT command does: lasts until the next tick
    EXPECT_EQ(output.fontSize(), 40);
    memo.refreshCaretAndCaption();
    EXPECT_EQ(output.fontSize(), 17);

    // Text, zero, a negative number and a number with a unit all give size 10. The size was 17
    // before, so this is a fixed fallback and not the last good value, and "12pt" is not read as
    // 12.
    for (const char *bad : {"abc", "0", "-4", "12pt"}) {
        store.SetParamStr(Setting::OutputFontSize, bad);
        memo.refreshCaretAndCaption();
        EXPECT_EQ(memo.editor->font().pointSize(), 10) << bad;
    }
}

TEST_F(OutputWindowTest, ColoursOfTheSettings)
{
    // Six hex digits, red first, then green, then blue.
    store.SetParamStr(Setting::OutputTextColor, "FF0000");
    store.SetParamStr(Setting::OutputBackgroundColor, "0000FF");
    memo.applyColours();
    EXPECT_EQ(memo.editor->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(memo.editor->palette().color(QPalette::Base), QColor(0, 0, 255));

    // A colour name and a value of seven digits are both refused, and the window goes back to the
    // application's palette, not to the colours set above.
    store.SetParamStr(Setting::OutputTextColor, "red");
    store.SetParamStr(Setting::OutputBackgroundColor, "1234567");
    memo.applyColours();
    EXPECT_EQ(memo.editor->palette().color(QPalette::Text), QApplication::palette(memo.editor).color(QPalette::Text));
    EXPECT_EQ(memo.editor->palette().color(QPalette::Base), QApplication::palette(memo.editor).color(QPalette::Base));
}

TEST_F(OutputWindowTest, RebuildWithEmptyOutputLoadsTheCurrentWorkUntouched)
{
    const QString file = dir.filePath("CurrentWork.txt");
    // Begins with a UTF-8 byte-order mark. A load followed by a save would drop it, so the byte
    // comparison below would notice a rewrite.
    writeAll(file, "\xef\xbb\xbfHello\r\nWorld\r\n");
    const QDateTime written = QFileInfo(file).lastModified();

    const SettingsStore::ApplyingScope applying(store);
    // With nothing in the window the save succeeds without writing, or the user's file would be
    // emptied before it could be loaded.
    EXPECT_TRUE(memo.saveCurrentWork());
    memo.loadCurrentWork();
    EXPECT_EQ(readAll(file), QByteArray("\xef\xbb\xbfHello\r\nWorld\r\n"));
    // The time of the file is compared as well, since writing the same bytes again would pass the
    // check on content.
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(output.text(), "Hello\r\nWorld"); // the byte-order mark is no text
    // Five letters, a break of two and five letters: 12, the end of the text, as the last line end
    // of the file is not part of it.
    EXPECT_EQ(output.selStart(), 12);           // ready to go on writing
}

TEST_F(OutputWindowTest, RebuildWritesTheTextAndReadsItBack)
{
    const QString file = dir.filePath("CurrentWork.txt");
    output.setText(QString::fromUtf8("Grüße"));
    output.setSelStart(2);
    EXPECT_TRUE(memo.saveCurrentWork());
    // The expected bytes are split into two literals because an "e" straight after \x9f would be
    // read as part of the hex escape.
    EXPECT_EQ(readAll(file),
              QByteArray("Gr\xc3\xbc\xc3\x9f"
                         "e\r\n"));
    memo.loadCurrentWork();
    EXPECT_EQ(output.text(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(output.selStart(), 2); // the same text keeps its caret

    output.clear();
    EXPECT_TRUE(memo.saveCurrentWorkAtClose()); // at close even an empty text is written
    // An empty text gives an empty file, without the line end that other texts get.
    EXPECT_EQ(readAll(file), QByteArray());
}

TEST_F(OutputWindowTest, AnotherProfilesWorkFileIsLoadedNotOverwritten)
{
    const QString mine = dir.filePath("CurrentWork.txt");
    const QString other = dir.filePath("Other.txt");
    writeAll(other, "other text\r\n");
    output.setText("my text");

    EXPECT_TRUE(memo.saveCurrentWork());                // start of the profile load
    store.SetParamStr(Setting::CurrentWorkFile, other); // the new profile's file
    // The text was saved a moment ago and has not changed since, so this second save has nothing
    // to write. Writing here would put "my text" into the other profile's file.
    EXPECT_TRUE(memo.saveCurrentWork());                // start of the rebuild
    memo.loadCurrentWork();
    EXPECT_EQ(readAll(mine), QByteArray("my text\r\n"));
    EXPECT_EQ(readAll(other), QByteArray("other text\r\n"));
    EXPECT_EQ(output.text(), "other text");

    // Text changed by the user goes back to its own file; the file named next is loaded.
    output.replaceSelection("!");
    store.SetParamStr(Setting::CurrentWorkFile, mine);
    // The save goes by the file the text was loaded from, not by the one the setting names now:
    // "other text!" lands in Other.txt, and only then is the first file loaded.
    EXPECT_TRUE(memo.saveCurrentWork());
    memo.loadCurrentWork();
    EXPECT_EQ(readAll(other), QByteArray("other text!\r\n"));
    EXPECT_EQ(readAll(mine), QByteArray("my text\r\n"));
    EXPECT_EQ(output.text(), "my text");
}

// The user names another existing document as the current-work file (settings window, or
// SETPARAM with or without Set Current) after typing: neither that document nor the typed text
// is lost, whether the text already had a file of its own or not.
struct RenamedWorkFileCase {
    const char *name;
    // When false, the first load finds no file, and the text typed afterwards has no file of its
    // own to go back to.
    bool textHasAFile; // CurrentWork.txt existed and was loaded before the typing
    bool rebuild;      // the new name is applied (save, load) before the close
};

// googletest finds this overload through the type of its argument and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const RenamedWorkFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class RenamedWorkFile : public OutputWindowTest, public ::testing::WithParamInterface<RenamedWorkFileCase>
{};

TEST_P(RenamedWorkFile, NeverOverwritesTheNamedFile)
{
    const QString current = dir.filePath("CurrentWork.txt");
    const QString notes = dir.filePath("Notes.txt");
    writeAll(notes, "Dear Ann,\r\n");
    if (GetParam().textHasAFile)
        writeAll(current, "x\r\n");
    memo.loadCurrentWork();
    output.setSelStart(output.text().size());
    output.replaceSelection("ab");
    const QString typed = output.text();

    // The two leading blanks belong to the value, so the window has to recognise Notes.txt from a
    // name that is not the exact path.
    store.SetParamStr(Setting::CurrentWorkFile, "  " + notes);
    if (GetParam().rebuild) {
        EXPECT_TRUE(memo.saveCurrentWork());
        memo.loadCurrentWork();
    }
    EXPECT_TRUE(memo.saveCurrentWorkAtClose());

    EXPECT_EQ(readAll(notes), QByteArray("Dear Ann,\r\n"));
    QStringList holding; // the files that hold the typed text
    // Goes through every text file in the directory, as the name of a file saved beside another is
    // not known beforehand. Exactly one copy is expected: none would be lost text, two a needless
    // duplicate.
    for (const QString &name : QDir(dir.path()).entryList({"*.txt"}, QDir::Files))
        if (readAll(dir.filePath(name)) == WorkFile::encode(typed))
            holding.append(name);
    EXPECT_EQ(holding.size(), 1) << holding.join(' ').toStdString();
    // Text with a file of its own goes back there in a rebuild, which frees the window to load the
    // named file. In the other three cases the text is saved beside Notes.txt under a new name.
    if (GetParam().textHasAFile && GetParam().rebuild) {
        EXPECT_EQ(holding.value(0), "CurrentWork.txt");
        EXPECT_EQ(output.text(), "Dear Ann,"); // the named file is loaded
        EXPECT_TRUE(readAll(Log::fileName()).contains(" is loaded instead of written over"));
    } else {
        EXPECT_TRUE(
            readAll(Log::fileName()).contains("Notes.txt is kept as it is; the output text is saved beside it"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenamedWorkFile,
                         ::testing::Values(RenamedWorkFileCase{"TextFromCurrentWorkThenRebuild", true, true},
                                           RenamedWorkFileCase{"NewTextThenRebuild", false, true},
                                           RenamedWorkFileCase{"TextFromCurrentWorkClosedUnapplied", true, false},
                                           RenamedWorkFileCase{"NewTextClosedUnapplied", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OutputWindowTest, TextThatCannotBeSavedIsNotReplacedByTheFile)
{
    // A file that exists and can be read but never written, whatever the rights of the test.
    const QString file = "/proc/version";
    // Where the system has no such file the test stops here and does not go on with a path that
    // means nothing.
    ASSERT_TRUE(QFileInfo(file).isFile());
    store.SetParamStr(Setting::CurrentWorkFile, file);
    output.setText("new words");
    EXPECT_FALSE(memo.saveCurrentWork());
    // The window remembers that the save failed and leaves the text alone; loading now would throw
    // away the only copy.
    memo.loadCurrentWork();
    EXPECT_EQ(output.text(), "new words");
    const QByteArray log = readAll(Log::fileName());
    EXPECT_TRUE(log.contains(": Cannot write /proc/version")) << log.constData();
    EXPECT_TRUE(log.contains(": Output text kept, not loaded from /proc/version")) << log.constData();
}

// A current-work file whose content the window could not take as it is stays untouched: the
// text goes to a file beside it and comes back from there.
struct KeptFileCase {
    const char *name;
    // A plain function pointer is enough, since the lambdas below capture nothing. It returns void
    // because the ASSERT macros inside them need that.
    void (*make)(const QString &path);
    const char *shown; // the text the window shows after loading
};

void PrintTo(const KeptFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeptWorkFile : public OutputWindowTest, public ::testing::WithParamInterface<KeptFileCase>
{};

TEST_P(KeptWorkFile, IsNeverOverwritten)
{
    const QString file = dir.filePath("CurrentWork.txt");
    GetParam().make(file);
    // A user such as root reads files whatever their permissions say, so for that user the case
    // cannot be set up.
    if (QFileInfo(file).isReadable() && QByteArray(GetParam().name) == "Unreadable")
        GTEST_SKIP() << "this user reads every file";
    const QByteArray original = readAll(file);
    // Kept besides the content, as the unreadable file can later be compared by its size only.
    const qint64 originalSize = QFileInfo(file).size();

    memo.loadCurrentWork();
    EXPECT_EQ(output.text(), GetParam().shown);
    // Closing without an edit writes nothing at all.
    EXPECT_TRUE(memo.saveCurrentWorkAtClose());
    // The pattern also matches a file saved beside the original, so the single entry shows that
    // none was made.
    EXPECT_EQ(QDir(dir.path()).entryList({"CurrentWork*"}, QDir::Files), QStringList({"CurrentWork.txt"}));

    // An edit and a rebuild: saved beside the file, read back from there.
    output.setSelStart(output.text().size());
    output.replaceSelection("new words");
    const QString edited = output.text();
    EXPECT_TRUE(memo.saveCurrentWork());
    memo.loadCurrentWork();
    // The setting still names the original, yet the edited text comes back, so the window loads
    // from the file it saved beside it.
    EXPECT_EQ(output.text(), edited);
    EXPECT_TRUE(memo.saveCurrentWorkAtClose());

    EXPECT_EQ(QFileInfo(file).size(), originalSize);
    // The content is compared only for files that can be read and are below 1 MiB (1 << 20 bytes);
    // for the others the size has to do.
    if (QFileInfo(file).isReadable() && originalSize < (1 << 20)) {
        EXPECT_EQ(readAll(file), original);
    }
    const QStringList beside = QDir(dir.path()).entryList({"CurrentWork.*.txt"}, QDir::Files);
    // One file after both the rebuild and the close: the second save did not start another dated
    // copy.
    ASSERT_EQ(beside.size(), 1) << beside.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression("^CurrentWork\\.\\d{8}-\\d{6}\\.txt$").match(beside[0]).hasMatch());
    // encode() is given the editor's form of the text, with plain newlines, while `edited` holds
    // CR LF.
    EXPECT_EQ(readAll(dir.filePath(beside[0])), WorkFile::encode(MemoOutputText::toEditorText(edited)));
    const QByteArray log = readAll(Log::fileName());
    EXPECT_TRUE(log.contains(" is kept as it is; the output text is saved beside it")) << log.constData();
    EXPECT_TRUE(log.contains(": Output text saved to " + dir.filePath(beside[0]).toUtf8())) << log.constData();
}

// The bytes e9 and e8 are not valid UTF-8 in the first file and show as U+FFFD, so saving what is
// shown would change the file. The other three go past a limit by one or cannot be read, and the
// window stays empty.
INSTANTIATE_TEST_SUITE_P(
    Files, KeptWorkFile,
    ::testing::Values(
        KeptFileCase{"Latin1", [](const QString &path) { writeAll(path, "caf\xe9 cr\xe8me\r\n"); },
                     "caf\xef\xbf\xbd cr\xef\xbf\xbdme"},
        KeptFileCase{"TooLarge",
                     [](const QString &path) {
                         QFile file(path);
                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                         ASSERT_TRUE(file.resize(FileLimits::kWorkFileBytes + 1)); // sparse: no real space used
                     },
                     ""},
        KeptFileCase{"LineTooLong",
                     [](const QString &path) { writeAll(path, QByteArray(WorkFile::kMaxLineCharacters + 1, 'a')); },
                     ""},
        KeptFileCase{"Unreadable",
                     [](const QString &path) {
                         writeAll(path, "secret\r\n");
                         // Write permission alone takes reading away from the owner as well.
                         QFile::setPermissions(path, QFileDevice::WriteOwner);
                     },
                     ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OutputWindowTest, AutoSaveWritesADatedFileAndLogsIt)
{
    // The star is where the formatted time goes. Each run of letters in the format becomes as many
    // digits, so ZZZ gives the three at the end of the name.
    store.SetParamStr(Setting::WorkFilePattern, dir.filePath("SavedWork_*.txt"));
    store.SetParamStr(Setting::WorkFileDateFormat, "YYYY_MM_DD-HH_NN_SS_ZZZ");
    output.setText("auto\r\nsaved");
    memo.autoSave();
    const QStringList files = QDir(dir.path()).entryList({"SavedWork_*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^SavedWork_\\d{4}_\\d\\d_\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d{3}\\.txt$")
                    .match(files[0])
                    .hasMatch());
    EXPECT_EQ(readAll(dir.filePath(files[0])), QByteArray("auto\r\nsaved\r\n"));
    EXPECT_TRUE(readAll(Log::fileName()).contains(": Auto-save: " + dir.filePath(files[0]).toUtf8() + "\r\n"));
}

TEST_F(OutputWindowTest, AutoSaveThatCannotWriteIsLoggedAndTriedAgain)
{
    // No file can be created in /proc, so the name is formed as usual and only the writing fails.
    store.SetParamStr(Setting::WorkFilePattern, "/proc/SavedWork_*.txt");
    output.setText("words");
    memo.autoSave();
    // The text is the same as in the first call, so the second log entry shows that a failed save
    // is not taken for a finished one.
    memo.autoSave();
    const QByteArray log = readAll(Log::fileName());
    EXPECT_EQ(log.count(": Auto-save failed: /proc/SavedWork_"), 2) << log.constData();
    EXPECT_FALSE(log.contains(": Auto-save: "));
    EXPECT_EQ(output.text(), "words");
}

TEST_F(OutputWindowTest, ShowingTakesTheFontOfTheSettings)
{
    store.SetParamStr(Setting::OutputFont, "DejaVu Serif");
    store.SetParamStr(Setting::OutputFontSize, "23");
    // The timer was stopped in SetUp, so the font can only come from the showing itself and not
    // from a tick.
    memo.show();
    EXPECT_EQ(memo.editor->font().family(), "DejaVu Serif");
    EXPECT_EQ(memo.editor->font().pointSize(), 23);
}

TEST_F(OutputWindowTest, AutoSavePeriodOfSetting12)
{
    struct Case {
        const char *seconds;
        bool runs;
        int interval;
    };
    // Seconds become milliseconds: 300 gives 300000. 99999999 would give 99999999000, more than an
    // int holds, and is held at INT_MAX. Zero and negative values leave the timer off.
    for (const Case &c : {Case{"300", true, 300000}, Case{"1", true, 1000}, Case{"0", false, 0}, Case{"-5", false, 0},
                          Case{"99999999", true, INT_MAX}}) {
        // Stops the timer of the case before, which would otherwise make a period of zero look as
        // if it ran.
        memo.stopAutoSave();
        store.SetParamStr(Setting::AutoSavePeriod, c.seconds);
        memo.applyAutoSaveSetting();
        EXPECT_EQ(memo.autoSaveTimer->isActive(), c.runs) << c.seconds;
        if (c.runs) {
            EXPECT_EQ(memo.autoSaveTimer->interval(), c.interval) << c.seconds;
        }
    }
    memo.stopAutoSave();
    EXPECT_FALSE(memo.autoSaveTimer->isActive());
}

TEST_F(OutputWindowTest, MemoEventsRefreshSuggestionsUnlessApplyingSettings)
{
    int refreshes = 0;
    memo.RefreshSuggestions = [&refreshes] { ++refreshes; };
    output.replaceSelection("a");
    // One edit may reach the callback more than once, as it changes both the text and the caret,
    // so only a lower bound is checked.
    EXPECT_GE(refreshes, 1);

    refreshes = 0;
    QEvent activate(QEvent::WindowActivate);
    {
        // The scope lasts to the closing brace. While it lives, both an edit and an activation
        // must leave the counter alone.
        const SettingsStore::ApplyingScope applying(store);
        output.replaceSelection("b");
        QApplication::sendEvent(&memo, &activate);
        EXPECT_EQ(refreshes, 0);
    }
    QApplication::sendEvent(&memo, &activate);
    // The same event counts as soon as the scope has ended, so the silence before came from the
    // scope and was not lasting.
    EXPECT_EQ(refreshes, 1);
}

} // namespace
