// The settings grid on a real window: rows, colours, swatches, editing, the per-line dialogs,
// column widths and the Action menu.
#include "settings/SettingsDefaults.h"
#include "fakes/ScriptedSettingsDialogs.h"
#include "localisation/LanguageTable.h"
#include "settings/SettingsGridView.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTableModel.h"
#include "settings/SettingsWindow.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the settings window as a user would, with synthetic mouse and key events, and checks both
// the store behind it and the pixels it paints. The grid shows one row per settings line, with the
// number in column 0, the value in column 1 and the comment in column 2. Edits travel from the
// grid or a dialog into the store, and changes to the store come back through the table model.
// Scripted dialogs give the prepared answers and record each question, so a test sets the answer
// first and inspects the question afterwards.
struct SettingsGridWindow : ::testing::Test {
    QTemporaryDir dir;
    SettingsStore store;
    ScriptedSettingsDialogs dialogs;
    // Members are initialised in the order they are declared: the window needs the store, and grid
    // is fetched from the finished window.
    SettingsWindow window{store};
    SettingsGridView *grid = window.grid();

    void SetUp() override
    {
        window.setDialogs(&dialogs);
        window.setComments(LanguageTable::LanguageBlock(LanguageTable::builtIn(LanguageTable::Language::English),
                                                        LanguageTable::SettingComments));
        window.show();
        // Handles the events that showing the window has queued, so the sizes and positions read
        // by the tests are settled.
        QApplication::processEvents();
    }

    // The row index is the settings line itself, so a Setting value can be passed as it is.
    QModelIndex cell(int line, int column) const { return window.tableModel()->index(line, column); }
    QPoint centreOf(int line, int column)
    {
        // Scrolls first, because a row out of view has its rectangle outside the viewport and a
        // click there would miss it.
        grid->scrollTo(cell(line, column));
        return grid->visualRect(cell(line, column)).center();
    }
    void mouse(QWidget *target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Qt reports the buttons still held after the event, so a release of the only button
        // carries none.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(target, &event);
    }
    // Sends the four events Qt delivers for a real double click; the second press arrives as
    // MouseButtonDblClick.
    void doubleClick(QWidget *target, QPoint at)
    {
        mouse(target, QEvent::MouseButtonPress, at);
        mouse(target, QEvent::MouseButtonRelease, at);
        mouse(target, QEvent::MouseButtonDblClick, at);
        mouse(target, QEvent::MouseButtonRelease, at);
    }
    void doubleClick(int line, int column) { doubleClick(grid->viewport(), centreOf(line, column)); }
    // Alt is set on both events, as it would be while the key is held through the click.
    void altRelease(int line, int column)
    {
        const QPoint at = centreOf(line, column);
        mouse(grid->viewport(), QEvent::MouseButtonPress, at, Qt::AltModifier);
        mouse(grid->viewport(), QEvent::MouseButtonRelease, at, Qt::AltModifier);
    }
    // Renders the viewport and reads the pixel at the given offset from the cell's top left
    // corner, so the test sees what is painted and not what the model reports.
    QColor pixel(int line, int column, int dx, int dy)
    {
        grid->scrollTo(cell(line, column));
        const QRect rect = grid->visualRect(cell(line, column));
        const QImage picture = grid->viewport()->grab().toImage();
        return picture.pixelColor(rect.topLeft() + QPoint(dx, dy));
    }
    // The swatch is sampled 5 pixels in from the value cell's right edge, at half its height.
    QColor swatchPixel(int line)
    {
        grid->scrollTo(cell(line, 1));
        const QRect rect = grid->visualRect(cell(line, 1));
        return grid->viewport()->grab().toImage().pixelColor(rect.right() - 5, rect.center().y());
    }
    int width(int column) const { return grid->horizontalHeader()->sectionSize(column); }
};

// A hidden settings window lays no table out: the grid gets it when the window first shows,
// with the rows the comments set meanwhile hide.
TEST(SettingsWindowTable, IsLaidOutOnlyOnceTheWindowShows)
{
    SettingsStore store;
    SettingsWindow window{store};
    window.setComments(LanguageTable::LanguageBlock(LanguageTable::builtIn(LanguageTable::Language::English),
                                                    LanguageTable::SettingComments));
    // The comments are already set here, so they alone must not attach the table.
    EXPECT_EQ(window.grid()->model(), nullptr);
    window.show();
    QApplication::processEvents();
    ASSERT_EQ(window.grid()->model(), window.tableModel());
    // One line without a comment and one with, so the hiding is shown to depend on the comment.
    EXPECT_TRUE(window.grid()->isRowHidden(Setting::InstallationId));
    EXPECT_FALSE(window.grid()->isRowHidden(Setting::SelectorMode));
}

TEST_F(SettingsGridWindow, OpensAtTheTopLeftWithNumbersValuesAndComments)
{
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(window.size(), QSize(800, 480));
    EXPECT_EQ(window.tableModel()->rowCount(), SettingsDefaults::kLineCount);
    EXPECT_EQ(cell(46, 0).data().toString(), "46");
    EXPECT_EQ(cell(46, 1).data().toString(), "10");
    EXPECT_EQ(cell(46, 2).data().toString(), "Number of buttons per row");
    EXPECT_EQ(window.tableModel()->headerData(1, Qt::Horizontal).toString(), "VALUES");
    EXPECT_EQ(window.tableModel()->headerData(2, Qt::Horizontal).toString(), "COMMENT");
    EXPECT_EQ(width(0), 25);
    EXPECT_EQ(width(1), 100);
    // The comment column takes what is left after 25 for the numbers, 100 for the values and
    // another 25 kept free: a grid 800 wide gives it 650.
    EXPECT_EQ(width(2), grid->width() - 25 - 100 - 25);
}

TEST_F(SettingsGridWindow, NumberCellsTakeTheirGroupColour)
{
    // One sample line for each group colour, and one line that belongs to no group.
    const std::pair<int, QColor> cases[] = {
        {1, QColor(0xFF, 0xFF, 0xFF)},
        {35, QColor(0x99, 0x99, 0x99)},
        {41, QColor(0xFF, 0, 0)},
        {101, QColor(0, 0, 0xFF)},
        {131, QColor(0, 0xFF, 0)},
        {161, QColor(0xFF, 0xFF, 0)},
        {201, QColor(0, 0xFF, 0xFF)},
        {39, grid->palette().color(QPalette::Base)}, // no group: the grid's own background
    };
    for (const auto &[line, colour] : cases)
        EXPECT_EQ(pixel(line, 0, 22, 2), colour) << "line " << line; // right of the number's digits
}

TEST_F(SettingsGridWindow, AnySixHexDigitValueShowsASwatch)
{
    EXPECT_EQ(swatchPixel(59), QColor(0, 0, 0)); // the text colour, black
    EXPECT_EQ(swatchPixel(66), QColor(0xAA, 0xEE, 0xEE));
    // The swatch depends on the text alone, so a line that is not a colour setting gets one too.
    store.SetParamStr(Setting::SelectionKeys, "123456"); // a typed line: a swatch all the same
    EXPECT_EQ(swatchPixel(Setting::SelectionKeys), QColor(0x12, 0x34, 0x56));
    const QColor base = grid->palette().color(QPalette::Base);
    // One digit too few, one too many, and six characters with a G that is no hex digit: none of
    // them may show a swatch.
    for (const char *value : {"12345", "1234567", "00000G"}) {
        store.SetParamStr(Setting::SelectionKeys, QString::fromLatin1(value));
        EXPECT_EQ(swatchPixel(Setting::SelectionKeys), base) << value;
    }
}

TEST_F(SettingsGridWindow, LinesWithoutACommentAreHiddenYetLoadedAndSaved)
{
    EXPECT_TRUE(grid->isRowHidden(Setting::InstallationId));
    EXPECT_TRUE(grid->isRowHidden(Setting::IconKeyColor));
    EXPECT_FALSE(grid->isRowHidden(Setting::SelectorMode));
    EXPECT_FALSE(grid->isRowHidden(Setting::Language));

    const QString profile = dir.filePath("mine.ini");
    writeAll(profile,
             "[TApplication.FormSettings.settings1_Lines]\r\nCount=218\r\nItem0=VALUES\r\nItem2=kept\r\n"
             "Item46=12\r\n");
    store.LoadProfileFile(profile);
    EXPECT_EQ(store.GetParamStr(Setting::InstallationId), "kept");
    EXPECT_EQ(cell(46, 1).data().toString(), "12");
    // The load refreshes the table, and the hidden rows have to stay hidden through it.
    EXPECT_TRUE(grid->isRowHidden(Setting::InstallationId));
    EXPECT_FALSE(grid->isRowHidden(Setting::ColumnCount));
    store.SaveProfileFile(profile);
    // Saving writes the lines of the store and not the rows on view, so the hidden value comes
    // back out.
    EXPECT_TRUE(readAll(profile).contains("Item2=kept\r\n"));

    // A shorter table: the grid follows it.
    writeAll(profile, "[TApplication.FormSettings.settings1_Lines]\r\nCount=50\r\nItem0=VALUES\r\n");
    store.LoadProfileFile(profile);
    EXPECT_EQ(window.tableModel()->rowCount(), 50);
}

TEST_F(SettingsGridWindow, TypedValuesAreTheLiveSettingAtOnce)
{
    grid->setCurrentIndex(cell(Setting::ColumnCount, 1));
    grid->setFocus();
    // A key typed on a selected cell opens the editor and replaces the old value: the text becomes
    // "8" and not "108".
    QKeyEvent eight(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
    QApplication::sendEvent(grid, &eight);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "8");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents(); // the editor commits once it has handled the key
    EXPECT_EQ(store.GetParamInt(Setting::ColumnCount), 8);

    // A value still being typed counts when the Action menu opens.
    grid->setCurrentIndex(cell(Setting::RowCount, 1));
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(grid, &five);
    // The editor of the first edit may still be a child waiting to be deleted, so the newest one
    // is taken from the end of the list.
    const auto editors = grid->viewport()->findChildren<QLineEdit *>();
    ASSERT_FALSE(editors.isEmpty());
    EXPECT_EQ(editors.last()->text(), "5");
    // Emitting the signal stands for opening the menu without putting it on the screen. It has to
    // commit the open edit, since the entries work on the store.
    emit window.actionMenu()->aboutToShow();
    EXPECT_EQ(store.rawValue(Setting::RowCount), "5");

    // And a change of the table elsewhere shows in the grid at once.
    store.SetParamStr(Setting::KeyboardWidth, "640");
    EXPECT_EQ(cell(Setting::KeyboardWidth, 1).data().toString(), "640");
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(SettingsGridWindow, DoubleClicksOutsideADialogValueOpenNothing)
{
    // Mouse events for a header are handled by its viewport, so the click is sent there.
    doubleClick(grid->horizontalHeader()->viewport(), QPoint(60, grid->horizontalHeader()->height() / 2)); // title row
    doubleClick(Setting::KeyStateFont, 0);                                                                 // number
    doubleClick(Setting::KeyStateFont, 2);                                                                 // comment
    doubleClick(Setting::ColumnCount, 1); // a typed line: edited in place instead
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(store.rawValue(Setting::KeyStateFont), "Arial");
    // The open editor shows that the last double click did arrive, so the empty list of questions
    // is not due to missed clicks.
    EXPECT_NE(grid->viewport()->findChild<QLineEdit *>(), nullptr);
}

TEST_F(SettingsGridWindow, TheFontLineOpensTheFontDialogOnItsValue)
{
    // The scripted dialog returns this font, as if the user had picked it and confirmed.
    dialogs.font = QStringLiteral("Liberation Serif");
    doubleClick(Setting::KeyStateFont, 1);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0].dialog, "font");
    // The dialog has to open on the value the line holds now.
    EXPECT_EQ(dialogs.questions[0].start, "Arial");
    EXPECT_EQ(store.rawValue(Setting::KeyStateFont), "Liberation Serif");
    EXPECT_EQ(cell(Setting::KeyStateFont, 1).data().toString(), "Liberation Serif");
    EXPECT_EQ(grid->viewport()->findChild<QLineEdit *>(), nullptr) << "no in-place editor besides the dialog";

    store.SetParamStr(Setting::KeyStateFont, "Arial");
    // An empty answer means cancel: the question is still counted, but the stored font must stay.
    dialogs.font.reset(); // cancelled
    doubleClick(Setting::KeyStateFont, 1);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(store.rawValue(Setting::KeyStateFont), "Arial");
}

TEST_F(SettingsGridWindow, FileLinesStoreTheChosenNameWithoutItsFolder)
{
    // The folder is not created by this test; only the last part of the path, Keys-Fr.txt, may end
    // up in the setting.
    dialogs.openPath = dir.filePath("elsewhere/Keys-Fr.txt");
    doubleClick(Setting::KeyDefinitionFile, 1);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0].dialog, "open");
    EXPECT_EQ(dialogs.questions[0].start, "Keys-En.txt");
    EXPECT_EQ(store.rawValue(Setting::KeyDefinitionFile), "Keys-Fr.txt");

    // The work file line asks with a save dialog, where the key definition line asks with an open
    // dialog.
    dialogs.savePath = dir.filePath("work/Today.txt");
    doubleClick(Setting::CurrentWorkFile, 1);
    ASSERT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(dialogs.questions[1].dialog, "save");
    EXPECT_EQ(dialogs.questions[1].start, "CurrentWork.txt");
    EXPECT_EQ(store.rawValue(Setting::CurrentWorkFile), "Today.txt");

    // An empty path is the scripted cancel, and the name stored before has to survive it.
    dialogs.savePath.clear(); // cancelled
    doubleClick(Setting::CurrentWorkFile, 1);
    EXPECT_EQ(store.rawValue(Setting::CurrentWorkFile), "Today.txt");
}

TEST_F(SettingsGridWindow, ColourLinesTakeTheChosenColourAsText)
{
    store.SetParamStr(Setting::KeyStateTextColor, "000000");
    // Red is stored as "FF0000": two upper-case hex digits for each part, without a leading #.
    dialogs.color = QColor(255, 0, 0);
    doubleClick(Setting::KeyStateTextColor, 1);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0].dialog, "colour");
    EXPECT_EQ(dialogs.questions[0].start, "000000");
    EXPECT_EQ(store.rawValue(Setting::KeyStateTextColor), "FF0000");
    EXPECT_EQ(swatchPixel(Setting::KeyStateTextColor), QColor(255, 0, 0));

    // Line 9 is hidden; its dialog is the same when asked for.
    window.editWithDialog(Setting::IconKeyColor);
    EXPECT_EQ(store.rawValue(Setting::IconKeyColor), "FF0000");

    // A value that is no colour starts the dialog on none; confirming mends it.
    store.SetParamStr(Setting::KeyStateTextColor, "red");
    // A dark blue shows the padding: the parts 0, 0 and 0x80 become "000080", with no leading zero
    // lost.
    dialogs.color = QColor(0, 0, 0x80);
    doubleClick(Setting::KeyStateTextColor, 1);
    // "invalid" is what the scripted dialog records when it is opened on a colour that is not
    // valid.
    EXPECT_EQ(dialogs.questions.last().start, "invalid");
    EXPECT_EQ(store.rawValue(Setting::KeyStateTextColor), "000080");
}

TEST_F(SettingsGridWindow, AltReleaseOpensTheSameDialog)
{
    dialogs.font = QStringLiteral("DejaVu Sans");
    altRelease(Setting::KeyStateFont, 1);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0].dialog, "font");
    EXPECT_EQ(store.rawValue(Setting::KeyStateFont), "DejaVu Sans");

    // The font line is kept and only the column changes, so the value column alone decides.
    altRelease(Setting::KeyStateFont, 2); // on the comment: nothing
    const QPoint at = centreOf(Setting::KeyStateFont, 1);
    mouse(grid->viewport(), QEvent::MouseButtonPress, at);
    mouse(grid->viewport(), QEvent::MouseButtonRelease, at); // without Alt: nothing
    // Still the one question from the first Alt click; neither of the later clicks added another.
    EXPECT_EQ(dialogs.questions.size(), 1);
}

TEST_F(SettingsGridWindow, WideningTheWindowWidensOnlyTheCommentColumn)
{
    // Later widths are compared with this one, so the test does not depend on the grid's exact
    // size.
    const int comment = width(2);
    window.resize(window.width() + 200, window.height());
    QApplication::processEvents();
    EXPECT_EQ(width(0), 25);
    EXPECT_EQ(width(1), 100);
    EXPECT_EQ(width(2), comment + 200);

    // A wider value column is kept; the comment column gives way.
    grid->horizontalHeader()->resizeSection(1, 160);
    // The value column grew from 100 to 160, and those 60 pixels come out of the comment column,
    // so the total stays the same.
    EXPECT_EQ(width(2), comment + 200 - 60);
    // Every load starts from the usual widths again.
    store.LoadProfileFile(dir.filePath("none.ini"));
    EXPECT_EQ(width(1), 100);
    EXPECT_EQ(width(2), comment + 200);
}

TEST_F(SettingsGridWindow, TheActionMenuLoadsSavesAndAsksForTheRest)
{
    const QList<QAction *> entries = window.actionMenu()->actions();
    // The entries are used by position below, up to index 4, so the count has to be right before
    // going on.
    ASSERT_EQ(entries.size(), 5);
    QStringList captions;
    for (QAction *entry : entries)
        captions.append(entry->text());
    EXPECT_EQ(captions,
              (QStringList{"Load Profile", "Set Current", "Load from File", "Save to File", "Reset to Default"}));

    QStringList asked;
    QObject::connect(&window, &SettingsWindow::loadProfileRequested, [&] { asked.append("load profile"); });
    QObject::connect(&window, &SettingsWindow::setCurrentRequested, [&] { asked.append("set current"); });
    QObject::connect(&window, &SettingsWindow::resetToDefaultRequested, [&] { asked.append("reset"); });
    // These three entries only send a signal; the listeners above stand in for the program part
    // that would carry them out.
    entries[0]->trigger();
    entries[1]->trigger();
    entries[4]->trigger();
    EXPECT_EQ(asked, (QStringList{"load profile", "set current", "reset"}));

    store.SetParamStr(Setting::ColumnCount, "4");
    dialogs.savePath = dir.filePath("saved.ini");
    entries[3]->trigger();
    EXPECT_TRUE(readAll(dialogs.savePath).contains("Item46=4\r\n"));

    // Changed after saving, so that only a real load can bring the 4 back.
    store.SetParamStr(Setting::ColumnCount, "9");
    dialogs.openPath = dialogs.savePath;
    entries[2]->trigger();
    EXPECT_EQ(store.rawValue(Setting::ColumnCount), "4");
    // The open dialog starts from the name chosen last.
    entries[2]->trigger();
    EXPECT_EQ(dialogs.questions.last().start, dialogs.openPath);

    // With no file chosen the 9 set below must remain; a load of the saved file would turn it into
    // 4.
    dialogs.openPath.clear(); // cancelled: nothing loaded
    store.SetParamStr(Setting::ColumnCount, "9");
    entries[2]->trigger();
    EXPECT_EQ(store.rawValue(Setting::ColumnCount), "9");
}

TEST_F(SettingsGridWindow, ClosingOnlyHidesTheWindow)
{
    // The window is hidden but not destroyed, so it can be shown again with its table intact.
    window.close();
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.tableModel()->rowCount(), SettingsDefaults::kLineCount);
}

// Without a window manager there is no title bar: Escape and F3 close the window, Escape only
// once no value is being edited (there it cancels the edit).
TEST_F(SettingsGridWindow, EscapeAndF3CloseTheWindow)
{
    // Counts the hidden signal: one for each key in the loop, so 2 at the end.
    int hiddenSignals = 0;
    QObject::connect(&window, &SettingsWindow::hidden, [&hiddenSignals] { ++hiddenSignals; });
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F3}) {
        window.show();
        grid->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
        // The key is streamed into the message to tell which of the two failed.
        EXPECT_FALSE(window.isVisible()) << key;
    }
    EXPECT_EQ(hiddenSignals, 2);

    window.show();
    grid->setCurrentIndex(cell(Setting::ColumnCount, 1));
    grid->setFocus();
    QKeyEvent eight(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
    QApplication::sendEvent(grid, &eight);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the editor, which holds the focus during an edit, so Escape ends the edit there and
    // the window stays open.
    QApplication::sendEvent(editor, &escape);
    EXPECT_TRUE(window.isVisible());
}

// A long value shows whole: as the tooltip of its cell and in its editor.
TEST_F(SettingsGridWindow, LongValuesShowWholeInTheTooltipAndTheEditor)
{
    // Far longer than the usual value column of 100 pixels can show.
    const QString longValue = QStringLiteral("/home/carer/Documents/keyboards/for the afternoon/Keys-Scan-En.txt");
    store.SetParamStr(Setting::KeyDefinitionFile, longValue);
    EXPECT_EQ(cell(Setting::KeyDefinitionFile, 1).data(Qt::ToolTipRole).toString(), longValue);
    grid->setCurrentIndex(cell(Setting::KeyDefinitionFile, 1));
    // Opens the editor on the whole value; typing a key would have replaced it.
    grid->edit(cell(Setting::KeyDefinitionFile, 1));
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), longValue);
    EXPECT_GT(width(1), 0);
    // Measured in the editor's own font, so the check holds whichever font the system supplies.
    EXPECT_GE(editor->width(), editor->fontMetrics().horizontalAdvance(longValue))
        << "the value column is " << width(1) << " pixels wide";
}

// Black numbers on the blue of the output window's lines could hardly be read.
TEST_F(SettingsGridWindow, NumbersOnDarkGroupColoursAreLight)
{
    // Scrolled into view before the picture is taken, since only visible rows are painted.
    grid->scrollTo(cell(Setting::OutputVisible, 0));
    const QImage picture = grid->viewport()->grab().toImage();
    const QRect number = grid->visualRect(cell(Setting::OutputVisible, 0));
    // A pixel is light when all three parts are above 200 and dark when all are below 60. The
    // plain blue background, 0, 0, 255, counts as neither, so only the digits are measured.
    int light = 0, dark = 0;
    for (int y = number.top(); y <= number.bottom(); ++y)
        for (int x = number.left(); x <= number.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The comparison gives 0 or 1, so adding it counts the matching pixels.
            light += c.red() > 200 && c.green() > 200 && c.blue() > 200;
            dark += c.red() < 60 && c.green() < 60 && c.blue() < 60;
        }
    // A few light pixels are enough to show that digits were drawn, and a single dark one means
    // that some part of them is still black.
    EXPECT_GT(light, 5);
    EXPECT_EQ(dark, 0);
}

} // namespace
