// The suggestion window as it paints, keeps its place, and follows the output text of the real
// program.
#include "actions/OutputText.h"
#include "actions/OutputWindow.h"
#include "app/Application.h"
#include "fakes/OfflinePlatform.h"
#include "prediction/SuggestionWindow.h"
#include "prediction/WordPrediction.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "TemporaryWorkFolder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// These match the hex strings the fixture writes to the store: "102030" is red 10, green 20, blue
// 30. The four colours differ, so counting exact matches tells text from background and the number
// column from the word column.
const QColor WordText(0x10, 0x20, 0x30), WordBack(0xF0, 0xE0, 0xD0);
const QColor NumberText(0xC0, 0x00, 0x40), NumberBack(0x20, 0xA0, 0x20);

// Counts exact matches only, so smoothed edge pixels of a glyph, blended from two colours, do not
// count. That is why the tests ask for just a few pixels of a text colour but for more than half a
// cell of its background.
int pixelsOf(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    // bottom() and right() of a QRect are the last row and column inside it, so the loops include
    // them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// The window is built on the store, so the store must stay declared before it.
struct SuggestionWindowTest : ::testing::Test {
    SettingsStore store;
    SuggestionWindow window{store};

    SuggestionWindowTest()
    {
        store.SetParamStr(Setting::SuggestionTextColor, "102030");
        store.SetParamStr(Setting::SuggestionBackground, "F0E0D0");
        store.SetParamStr(Setting::NumberTextColor, "C00040");
        store.SetParamStr(Setting::NumberBackground, "20A020");
        store.SetParamStr(Setting::SuggestionVisible, "1");
        store.SetParamStr(Setting::SuggestionWidth, "240");
        store.SetParamStr(Setting::SuggestionHeight, "300");
        // Applying moves and resizes the window, and outside such a scope a move is written back
        // to the store. The scope lasts to the end of the constructor, so the tests start with the
        // store as set above.
        const SettingsStore::ApplyingScope applying(store);
        window.applySettings();
    }
};

TEST_F(SuggestionWindowTest, PaintsNumberAndWordCellsInTheirOwnFontsAndColours)
{
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(240, 300));
    EXPECT_EQ(window.wordFont().pointSize(), 20);
    EXPECT_EQ(window.rowHeight(), QFontMetrics(window.wordFont()).size(Qt::TextSingleLine, "yF|gq").height());
    // The 240 pixels split into 32 for the numbers, 204 for the words and 4 left free at the
    // right, so the word column covers x 32 to 235.
    EXPECT_EQ(window.wordColumnWidth(), 240 - 32 - 4);

    window.showSuggestions({{"0", "like"}, {"1", "line"}});
    // The rectangles below use widget coordinates as image pixels, which holds at a device pixel
    // ratio of 1.
    const QImage image = window.grab().toImage();
    const int h = window.rowHeight();
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // Both rectangles stop one pixel short of their cell's right and bottom edges: the number
        // cell is checked from x 0 to 30, the word cell from 32 to 234.
        const QRect number(0, row * h, 31, h - 1);
        const QRect word(32, row * h, window.wordColumnWidth() - 1, h - 1);
        EXPECT_GT(pixelsOf(image, number, NumberBack), number.width() * number.height() / 2);
        EXPECT_GT(pixelsOf(image, number, NumberText), 5) << "the number is drawn in its own colour";
        EXPECT_EQ(pixelsOf(image, number, WordText), 0);
        EXPECT_GT(pixelsOf(image, word, WordBack), word.width() * word.height() / 2);
        EXPECT_GT(pixelsOf(image, word, WordText), 20);
        EXPECT_EQ(pixelsOf(image, word, NumberBack), 0);
    }
    // Below the rows and right of the word column: the window's own colour, no cells.
    const QRect below(0, 2 * h + 1, 240, 300 - 2 * h - 1);
    // Every pixel has to match here, so one leftover pixel of a cell or a letter fails the check.
    EXPECT_EQ(pixelsOf(image, below, WordBack), below.width() * below.height());
    const QRect margin(240 - 3, 0, 3, 2 * h);
    EXPECT_EQ(pixelsOf(image, margin, WordBack), margin.width() * margin.height());

    // Fewer suggestions: the old rows are gone.
    window.showSuggestions({{"0", "lion"}});
    const QImage after = window.grab().toImage();
    // The full width is taken, so a number cell left over from the old second row would show as
    // well.
    const QRect second(0, h, 240, h);
    EXPECT_EQ(pixelsOf(after, second, WordBack), second.width() * second.height());
}

TEST_F(SuggestionWindowTest, TheCaptionIsTheCurrentWord)
{
    window.showCurrentWord("li");
    EXPECT_EQ(window.windowTitle(), "li");
}

TEST_F(SuggestionWindowTest, KeepsItsBoundsWhenMovedExceptWhileSettingsAreApplied)
{
    // Held in an optional so that the scope can be ended in the middle of the test.
    std::optional<SettingsStore::ApplyingScope> applying(store);
    window.move(40, 50);
    window.resize(260, 310);
    EXPECT_EQ(store.GetParamStr(Setting::SuggestionWidth), "240");
    EXPECT_EQ(store.GetParamStr(Setting::SuggestionHeight), "300");
    applying.reset();
    window.move(70, 80);
    EXPECT_EQ(store.GetParamStr(Setting::SuggestionLeft), "70");
    EXPECT_EQ(store.GetParamStr(Setting::SuggestionTop), "80");
    // The resize to 260 was not stored while settings were being applied. The later move stores
    // the size along with the position, so 260 arrives only now.
    EXPECT_EQ(store.GetParamStr(Setting::SuggestionWidth), "260");
}

// The program as a whole: typed text lists words, a number picks one, words are learnt.
struct PredictionInTheProgram : ::testing::Test {
    TemporaryWorkFolder folder;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;

    PredictionInTheProgram()
    {
        qunsetenv("DISPLAY");
        // The words stand in the order in which the list is expected to offer them, which is not
        // alphabetical.
        writeAll(folder.filePath("Words3000-En.txt"), "like\r\nline\r\nlive\r\nlight\r\n");
        app = std::make_unique<Application>(QStringList{}, folder.filePath("clavimo"), folder.path(),
                                            platform.services());
        app->settings().SetParamStr(Setting::SuggestionVisible, "1");
        // Changing a setting in the store does not apply it; this command does, so it has to
        // follow the change above.
        app->RunCommand("SETCURRENTSETTINGS");
        app->show();
        // Settings count as being applied until the keyboard has been painted (a throttled
        // repaint comes up to the repaint delay later).
        QElapsedTimer waited;
        waited.start();
        // The wait gives up after three seconds; the test then fails on its own check of
        // isApplying() instead of hanging.
        while (app->settings().isApplying() && waited.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The program goes first, while the platform and the folder it was given still exist.
    ~PredictionInTheProgram() override { app.reset(); }
    QStringList shown()
    {
        QStringList words;
        for (const auto &s : app->suggestionWindow().suggestions())
            words << s.number + QLatin1Char(' ') + s.word;
        return words;
    }
};

TEST_F(PredictionInTheProgram, TypedTextListsWordsAndANumberCommandPicksOne)
{
    ASSERT_TRUE(app->suggestionWindow().isVisible());
    ASSERT_FALSE(app->settings().isApplying());
    OutputText &output = app->outputWindow().output();
    output.replaceSelection("I li");
    // The word at the caret is "li", and all four words of the file begin with it; numbering
    // starts at 0.
    EXPECT_EQ(shown(), (QStringList{"0 like", "1 line", "2 live", "3 light"}));
    EXPECT_EQ(app->suggestionWindow().windowTitle(), "li");

    // Number 2 is "live", and it replaces the typed "li" instead of being added after it.
    app->RunCommand("CMDQUICK,2");
    EXPECT_EQ(output.text(), "I live");
    QApplication::processEvents(); // the "0" and backspace the editor sees as typed
    EXPECT_EQ(output.text(), "I live");
    EXPECT_EQ(shown(), QStringList{"0 live"});

    // A caret moved by a command brings the list of the word now at the caret.
    app->RunCommand("CMD01");
    app->RunCommand("CMD01");
    app->RunCommand("CMD01");
    EXPECT_EQ(app->suggestionWindow().windowTitle(), "live");
    output.setText("Lightning strikes");
    app->RunCommand("VOCABULARY");
    // Each word of the text goes on its own line with its capital kept.
    EXPECT_EQ(readAll(folder.filePath("WordsUser.txt")), "Lightning\r\nstrikes\r\n");
    output.setText("I ligh");
    output.setSelStart(6);
    EXPECT_EQ(shown(), (QStringList{"0 light", "1 Lightning"}));
}

} // namespace
