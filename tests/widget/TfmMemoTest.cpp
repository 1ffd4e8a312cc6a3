/*
 * Drives the memo window through its timer handlers, its save and load calls and its output text,
 * then checks the caption, caret marker, font, colours, work file, auto-save and log. Settings
 * reach the memo by number from a store shared with the fixture: 13 names the work file, 10 to 12
 * govern auto-save, and 106 to 109 set font and colours. One tick of Timer1 refreshes caption,
 * marker and font, while Timer5 saves a dated copy. The global ApplyingSettings mutes the refresh
 * of suggestions, so each test starts and ends with it at 0.
 */
#include "actions/OutputText.h"
#include "actions/TfmMemo.h"
#include "app/log/Log.h"
#include "settings/ApplyingSettings.h"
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

class TfmMemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplyingSettings = 0;
        memo.Timer1->stop(); // the tests drive the tick themselves
        // The log goes to the temporary folder too, so that a test can read exactly what it
        // caused.
        Log::setFileName(dir.filePath("clavimo.log"));
        store.SetParamStr(13, dir.filePath("CurrentWork.txt"));
    }
    void TearDown() override { ApplyingSettings = 0; }

    // Order matters: the memo is built on the store, and output refers to an object reached
    // through the memo.
    QTemporaryDir dir;
    SettingsStore store;
    TfmMemo memo{store};
    OutputText &output = memo.output();
};

TEST_F(TfmMemoTest, CaptionShowsCaretLineAndPosition)
{
    output.setText("ab\r\ncde");
    output.setCaret(2, 1);
    memo.Timer1Timer();
    // Column and line count from 0. The caret's line "cde" has 3 characters, the text has 2 + 2 +
    // 3 = 7 with its line break counted as two, and the caret stands at 4 + 2 = 6.
    EXPECT_EQ(memo.windowTitle(), "X2  Y1  L3  C7  P6");

    output.setText("abcde\r\nfghij");
    output.setCaret(3, 1);
    memo.Timer1Timer();
    EXPECT_EQ(memo.windowTitle(), "X3  Y1  L5  C12  P10");

    output.setText(QString::fromUtf8("é😀\r\nЖ"));
    output.setCaret(1, 1);
    memo.Timer1Timer();
    // The emoji takes two UTF-16 units in a QString but counts as one character here: 2 + 2 + 1 =
    // 5.
    EXPECT_EQ(memo.windowTitle(), "X1  Y1  L1  C5  P5");

    output.clear();
    memo.Timer1Timer();
    EXPECT_EQ(memo.windowTitle(), "X0  Y0  L0  C0  P0");
}

TEST_F(TfmMemoTest, MarkerBlinksWhileTheKeyboardWindowHasTheFocus)
{
    QWidget keyboard;
    memo.show();
    keyboard.show();
    QApplication::setActiveWindow(&keyboard);
    keyboard.setFocus();
    ASSERT_FALSE(memo.Memo1->hasFocus());

    QString seen;
    for (int tick = 0; tick < 18; ++tick) {
        memo.Timer1Timer();
        seen += memo.Panel1->isVisible() ? '#' : '.';
    }
    // The pattern repeats every nine ticks: four hidden, four shown, one hidden. Eighteen ticks
    // cover two rounds.
    EXPECT_EQ(seen, "....####.....####.");

    // The memo's own caret is shown while it has the focus: no marker.
    QApplication::setActiveWindow(&memo);
    memo.Memo1->setFocus();
    ASSERT_TRUE(memo.Memo1->hasFocus());
    // Nine ticks are a whole round, so the marker would show up in this loop if the focus did not
    // suppress it.
    for (int tick = 0; tick < 9; ++tick) {
        memo.Timer1Timer();
        EXPECT_FALSE(memo.Panel1->isVisible()) << tick;
    }
}

TEST_F(TfmMemoTest, MarkerFollowsTheVisibleCaret)
{
    QWidget keyboard;
    store.SetParamStr(107, "10");
    memo.resize(400, 300);
    memo.show();
    keyboard.show();
    QApplication::setActiveWindow(&keyboard);
    QString text;
    for (int i = 0; i < 40; ++i)
        text += "line\r\n";
    output.setText(text);
    output.setCaret(0, 1);
    // The test makes four ticks in all, which the blink pattern leaves hidden. It therefore reads
    // the marker's geometry, which is kept up to date even then, and not its visibility.
    memo.Timer1Timer();
    const QRect atStart = memo.Panel1->geometry();
    EXPECT_EQ(atStart.width(), 2);
    EXPECT_EQ(atStart.height(), QFontMetrics(memo.Memo1->font()).height());

    output.setCaret(4, 1);
    memo.Timer1Timer();
    // The caret stands after "line"; measuring only "lin" leaves a letter's width of slack for
    // margins and rounding.
    EXPECT_GT(memo.Panel1->x(), atStart.x() + QFontMetrics(memo.Memo1->font()).horizontalAdvance("lin"));
    EXPECT_EQ(memo.Panel1->y(), atStart.y());

    output.setCaret(0, 2);
    memo.Timer1Timer();
    const int lineStep = memo.Panel1->y() - atStart.y();
    EXPECT_GT(lineStep, 0);

    // Scrolled one line down, the marker moves up by one line with the caret it marks.
    memo.Memo1->verticalScrollBar()->setValue(1);
    memo.Timer1Timer();
    // (less the document's top margin, which scrolls away with the first line)
    EXPECT_NEAR(memo.Panel1->y(), atStart.y(), memo.Memo1->document()->documentMargin());
    EXPECT_EQ(output.firstVisibleLine(), 1);
}

TEST_F(TfmMemoTest, FontComesFromTheSettingsEveryTick)
{
    store.SetParamStr(106, "DejaVu Sans");
    store.SetParamStr(107, "17");
    memo.Timer1Timer();
    EXPECT_EQ(memo.Memo1->font().pointSize(), 17);
    EXPECT_EQ(memo.Memo1->font().family(), "DejaVu Sans");

    output.setFontSize(40); // as the FONT command does: lasts until the next tick
    EXPECT_EQ(output.fontSize(), 40);
    memo.Timer1Timer();
    EXPECT_EQ(output.fontSize(), 17);

    // A size that is not a whole positive number gives 10 points; "12pt" is rejected as a whole,
    // not read as 12.
    for (const char *bad : {"abc", "0", "-4", "12pt"}) {
        store.SetParamStr(107, bad);
        memo.Timer1Timer();
        EXPECT_EQ(memo.Memo1->font().pointSize(), 10) << bad;
    }
}

TEST_F(TfmMemoTest, ColoursOfTheSettings)
{
    store.SetParamStr(108, "FF0000");
    store.SetParamStr(109, "0000FF");
    memo.applyColours();
    EXPECT_EQ(memo.Memo1->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(memo.Memo1->palette().color(QPalette::Base), QColor(0, 0, 255));

    // Neither a colour name nor seven digits is accepted, although Qt itself knows "red". Both
    // colours then fall back to the application's palette.
    store.SetParamStr(108, "red");
    store.SetParamStr(109, "1234567");
    memo.applyColours();
    EXPECT_EQ(memo.Memo1->palette().color(QPalette::Text), QApplication::palette(memo.Memo1).color(QPalette::Text));
    EXPECT_EQ(memo.Memo1->palette().color(QPalette::Base), QApplication::palette(memo.Memo1).color(QPalette::Base));
}

TEST_F(TfmMemoTest, RebuildWithEmptyOutputLoadsTheCurrentWorkUntouched)
{
    const QString file = dir.filePath("CurrentWork.txt");
    writeAll(file, "\xef\xbb\xbfHello\r\nWorld\r\n");
    const QDateTime written = QFileInfo(file).lastModified();

    ApplyingSettings = 100;
    // With no text in the memo the save reports success without writing. Otherwise a rebuild would
    // empty the file just before loading it.
    EXPECT_TRUE(memo.saveCurrentWork());
    memo.loadCurrentWork();
    EXPECT_EQ(readAll(file), QByteArray("\xef\xbb\xbfHello\r\nWorld\r\n"));
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(output.text(), "Hello\r\nWorld"); // the byte-order mark is no text
    // 12 is the end of the text: 5 + 2 + 5. The file's last line break is dropped on loading, as
    // saving adds one.
    EXPECT_EQ(output.selStart(), 12);           // ready to go on writing
}

TEST_F(TfmMemoTest, RebuildWritesTheTextAndReadsItBack)
{
    const QString file = dir.filePath("CurrentWork.txt");
    output.setText(QString::fromUtf8("Grüße"));
    output.setSelStart(2);
    EXPECT_TRUE(memo.saveCurrentWork());
    // Written as UTF-8 without a byte-order mark. The literal is split because the "e" would
    // otherwise be read as another hex digit of the escape before it.
    EXPECT_EQ(readAll(file), QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\n"));
    memo.loadCurrentWork();
    EXPECT_EQ(output.text(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(output.selStart(), 2); // the same text keeps its caret

    output.clear();
    EXPECT_TRUE(memo.saveCurrentWorkAtClose()); // at close even an empty text is written
    EXPECT_EQ(readAll(file), QByteArray());
}

TEST_F(TfmMemoTest, AnotherProfilesWorkFileIsLoadedNotOverwritten)
{
    const QString mine = dir.filePath("CurrentWork.txt");
    const QString other = dir.filePath("Other.txt");
    writeAll(other, "other text\r\n");
    output.setText("my text");

    EXPECT_TRUE(memo.saveCurrentWork()); // start of the profile load
    store.SetParamStr(13, other);        // the new profile's file
    // The text has not changed since the save above, so this call writes nothing and still returns
    // true. If it wrote, "my text" would replace the other profile's work before it could be
    // loaded.
    EXPECT_TRUE(memo.saveCurrentWork()); // start of the rebuild
    memo.loadCurrentWork();
    EXPECT_EQ(readAll(mine), QByteArray("my text\r\n"));
    EXPECT_EQ(readAll(other), QByteArray("other text\r\n"));
    EXPECT_EQ(output.text(), "other text");

    // Text changed by the user still goes to whatever file the settings name.
    output.replaceSelection("!");
    store.SetParamStr(13, mine);
    EXPECT_TRUE(memo.saveCurrentWork());
    // Loading left the caret at the end, so the "!" follows the text. That edit makes the text
    // count as changed, and the save writes again.
    EXPECT_EQ(readAll(mine), QByteArray("other text!\r\n"));
}

TEST_F(TfmMemoTest, TextThatCannotBeSavedIsNotReplacedByTheFile)
{
    // A file that exists and can be read but never written, whatever the rights of the test.
    const QString file = "/proc/version";
    ASSERT_TRUE(QFileInfo(file).isFile());
    store.SetParamStr(13, file);
    output.setText("new words");
    EXPECT_FALSE(memo.saveCurrentWork());
    // The failed save leaves the words in the memo as their only copy, so loading refuses to
    // replace them and logs that.
    memo.loadCurrentWork();
    EXPECT_EQ(output.text(), "new words");
    const QByteArray log = readAll(Log::fileName());
    EXPECT_TRUE(log.contains(": Cannot write /proc/version")) << log.constData();
    EXPECT_TRUE(log.contains(": Output text kept, not loaded from /proc/version")) << log.constData();
}

TEST_F(TfmMemoTest, AutoSaveWritesADatedFileAndLogsIt)
{
    store.SetParamStr(10, dir.filePath("SavedWork_*.txt"));
    store.SetParamStr(11, "YYYY_MM_DD-HH_NN_SS_ZZZ");
    output.setText("auto\r\nsaved");
    memo.Timer5Timer();
    // The "*" of setting 10 is replaced by the time in the format of setting 11. The filter keeps
    // the log, which lies in the same folder, out of the count.
    const QStringList files = QDir(dir.path()).entryList({"SavedWork_*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^SavedWork_\\d{4}_\\d\\d_\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d{3}\\.txt$")
                    .match(files[0])
                    .hasMatch());
    EXPECT_EQ(readAll(dir.filePath(files[0])), QByteArray("auto\r\nsaved\r\n"));
    EXPECT_TRUE(readAll(Log::fileName()).contains(": Auto-save: " + dir.filePath(files[0]).toUtf8() + "\r\n"));
}

TEST_F(TfmMemoTest, AutoSaveThatCannotWriteIsLoggedAndTriedAgain)
{
    store.SetParamStr(10, "/proc/SavedWork_*.txt");
    output.setText("words");
    memo.Timer5Timer();
    memo.Timer5Timer();
    const QByteArray log = readAll(Log::fileName());
    // A failed save leaves the text due for saving, so the second tick tries again and logs a
    // second failure.
    EXPECT_EQ(log.count(": Auto-save failed: /proc/SavedWork_"), 2) << log.constData();
    EXPECT_FALSE(log.contains(": Auto-save: "));
    EXPECT_EQ(output.text(), "words");
}

TEST_F(TfmMemoTest, ShowingTakesTheFontOfTheSettings)
{
    store.SetParamStr(106, "DejaVu Serif");
    store.SetParamStr(107, "23");
    // Timer1 is stopped, so the font can only come from showing the window.
    memo.show();
    EXPECT_EQ(memo.Memo1->font().family(), "DejaVu Serif");
    EXPECT_EQ(memo.Memo1->font().pointSize(), 23);
}

TEST_F(TfmMemoTest, AutoSavePeriodOfSetting12)
{
    struct Case {
        const char *seconds;
        bool runs;
        int interval;
    };
    // Seconds become milliseconds. 99999999 seconds would be 99999999000, beyond an int, and is
    // held at INT_MAX; zero and negative values leave the timer off.
    for (const Case &c : {Case{"300", true, 300000}, Case{"1", true, 1000}, Case{"0", false, 0},
                          Case{"-5", false, 0}, Case{"99999999", true, INT_MAX}}) {
        // Stopped before each case, so that a timer still running from the case before cannot pass
        // for one started by this case.
        memo.stopAutoSave();
        store.SetParamStr(12, c.seconds);
        memo.applyAutoSaveSetting();
        EXPECT_EQ(memo.Timer5->isActive(), c.runs) << c.seconds;
        if (c.runs) {
            EXPECT_EQ(memo.Timer5->interval(), c.interval) << c.seconds;
        }
    }
    memo.stopAutoSave();
    EXPECT_FALSE(memo.Timer5->isActive());
}

TEST_F(TfmMemoTest, MemoEventsRefreshSuggestionsUnlessApplyingSettings)
{
    int refreshes = 0;
    memo.RefreshSuggestions = [&refreshes] { ++refreshes; };
    output.replaceSelection("a");
    // At least one, since a single edit may change both text and caret and so ask more than once.
    EXPECT_GE(refreshes, 1);

    refreshes = 0;
    ApplyingSettings = 100;
    output.replaceSelection("b");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&memo, &activate);
    EXPECT_EQ(refreshes, 0);

    ApplyingSettings = 0;
    // sendEvent delivers at once, without the event loop, so the count can be checked on the next
    // line.
    QApplication::sendEvent(&memo, &activate);
    EXPECT_EQ(refreshes, 1);
}

} // namespace
