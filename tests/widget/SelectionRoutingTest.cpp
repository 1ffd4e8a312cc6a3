// The keyboard window's selection glue: which windows drive the engine, the mode actions and
// the hook toggle, on the real windows.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "app/SelectionController.h"
#include "app/SettingsApplier.h"
#include "fakes/OfflinePlatform.h"

#include "actions/OutputWindow.h"
#include "keyboard/CurrentButtonWindow.h"
#include "platform/WindowSystem.h"
#include "prediction/SuggestionWindow.h"
#include "selection/SelectionEngine.h"
#include "selection/ProgressBar.h"
#include "selection/ProgressBarWindow.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "TemporaryWorkFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Runs the whole application on offline platform services and checks how input and menu actions
// reach the selection engine. Key events are sent straight to a chosen widget, and the result is
// read from the engine's press, a cell's state, the stored settings or a picture of the progress
// bar. Every test gets its own application and temporary folder, so a mode or setting changed in
// one does not carry over to the next.
struct SelectionRouting : ::testing::Test {
    TemporaryWorkFolder folder;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;
    KeyboardWindow *keyboard = nullptr;

    SelectionRouting()
    {
        // Never grab keys on the desktop of whoever runs the tests.
        qunsetenv("DISPLAY");
        // Built in the constructor's body and not as a member initialiser, because DISPLAY has to
        // be gone before the application starts.
        app = std::make_unique<Application>(QStringList{}, folder.filePath("clavimo"), folder.path(),
                                            platform.services());
        keyboard = &app->keyboardWindow();
    }
    ~SelectionRouting() override { app.reset(); }
    // sendEvent delivers the event before it returns, so the event can live on the stack and a
    // check can follow directly.
    static void key(QWidget *to, QEvent::Type type, Qt::Key key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
};

TEST_F(SelectionRouting, SecondaryWindowsDriveTheEngineButTheOutputWindowDoesNot)
{
    SelectionEngine &engine = app->selection().engine();
    // The presses below are only meaningful once the keyboard is ready, so the test stops here if
    // it is not.
    ASSERT_TRUE(app->model().KeyboardReady);
    const QList<QWidget *> forwarding = {keyboard, &app->progressBarWindow(), &app->currentButtonWindow(),
                                         &app->suggestionWindow()};
    for (QWidget *window : forwarding) {
        SCOPED_TRACE(window->metaObject()->className());
        key(window, QEvent::KeyPress, Qt::Key_Space);
        EXPECT_TRUE(engine.press().active());
        // The release ends the press, so the next window starts with none active and cannot pass
        // on the press of the one before.
        key(window, QEvent::KeyRelease, Qt::Key_Space);
        EXPECT_FALSE(engine.press().active());
    }
    // The key goes to the text editor inside the output window, the widget that would have the
    // focus while someone types there.
    key(app->outputWindow().editor, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_FALSE(engine.press().active());
    key(app->outputWindow().editor, QEvent::KeyRelease, Qt::Key_Space);
}

TEST_F(SelectionRouting, ARepeatedKeyDownReachesTheEngineOnce)
{
    // Mode 0 marks the current cell pressed at every key-down that reaches it.
    app->menu().modeAction(SelectorMode::Click)->trigger();
    KeyboardModel::Cell &cell = app->model().cell(0, 0);
    key(keyboard, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.state, KeyState::Pressed);
    // Put back by hand: if the second key-down reached the engine, the cell would turn Pressed
    // again.
    cell.state = KeyState::Normal;
    key(keyboard, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.state, KeyState::Normal);
    key(keyboard, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(cell.state, KeyState::Current);
    // The release has ended the repeat, so this key-down counts as a new one.
    key(keyboard, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.state, KeyState::Pressed);
    key(keyboard, QEvent::KeyRelease, Qt::Key_Space);
}

TEST_F(SelectionRouting, ModeActionsAreOneRadioGroupAndWriteSettingOne)
{
    app->menu().modeAction(SelectorMode::HoldShifted)->trigger();
    EXPECT_EQ(int(app->selection().engine().mode()), 11);
    // The setting holds a text code and not the decimal number: mode 11 is stored as "0B".
    EXPECT_EQ(app->settings().GetParamStr(Setting::SelectorMode), "0B");
    EXPECT_TRUE(app->menu().mouseAction()->isChecked());
    const QList<QAction *> modes = {
        app->menu().modeAction(SelectorMode::Click),          app->menu().modeAction(SelectorMode::HoldStraight),
        app->menu().modeAction(SelectorMode::HoldShifted),    app->menu().modeAction(SelectorMode::RowCellScan),
        app->menu().modeAction(SelectorMode::ColumnCellScan), app->menu().modeAction(SelectorMode::ListScanAcross),
        app->menu().modeAction(SelectorMode::ListScanDown),   app->menu().modeAction(SelectorMode::Halving),
        app->menu().modeAction(SelectorMode::GazeArrows),     app->menu().modeAction(SelectorMode::GazeMouse)};
    // Goes through all ten mode actions, so a second one left checked is noticed as well as a
    // missing mark.
    for (QAction *action : modes)
        EXPECT_EQ(action->isChecked(), action == app->menu().modeAction(SelectorMode::HoldShifted))
            << action->text().toStdString();
    app->menu().modeAction(SelectorMode::ListScanDown)->trigger();
    EXPECT_FALSE(app->menu().mouseAction()->isChecked());
    EXPECT_EQ(app->settings().GetParamStr(Setting::SelectorMode), "2B");
    // A start with setting 1 unknown restores mode 0 and writes it back.
    app->settings().SetParamStr(Setting::SelectorMode, "0a");
    // Applying the settings has to bring the engine, the menu mark and the stored text back into
    // agreement, starting from ListScanDown.
    app->applier().setCurrent();
    EXPECT_EQ(int(app->selection().engine().mode()), 0);
    EXPECT_TRUE(app->menu().modeAction(SelectorMode::Click)->isChecked());
    EXPECT_EQ(app->settings().GetParamStr(Setting::SelectorMode), "0");
}

TEST_F(SelectionRouting, HookTheWindowSystemRefusesReportsErrorAndKeepsTheVolume)
{
    // An arbitrary value that must still be there after the hook has been switched on, refused and
    // switched off.
    app->settings().SetParamInt(Setting::SpeechVolume, 64);
    app->menu().globalHookAction()->trigger();
    // The refusal is only reported: the hook state and the menu mark stay on until the action is
    // triggered again.
    EXPECT_TRUE(app->selection().hookActive());
    EXPECT_TRUE(app->menu().globalHookAction()->isChecked());
    bool error = false;
    // The trigger has already returned with the message box still open, so the box is looked up
    // among the top-level widgets. Closing it keeps it from staying behind for later tests.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->text() == "ERROR" && box->isVisible()) {
            error = true;
            box->close();
        }
    EXPECT_TRUE(error);
    app->menu().globalHookAction()->trigger();
    EXPECT_FALSE(app->selection().hookActive());
    EXPECT_FALSE(app->menu().globalHookAction()->isChecked());
    EXPECT_EQ(app->settings().GetParamStr(Setting::SpeechVolume), "64");
}

TEST_F(SelectionRouting, BarColoursAreDrawnAsTheSettingsWriteThem)
{
    // Red and blue differ in every colour, so a swapped conversion shows.
    SettingsStore &settings = app->settings();
    settings.SetParamStr(Setting::SelectBarTrackColor, "0000FF");
    settings.SetParamStr(Setting::SelectBarFillColor, "FFAA00");
    settings.SetParamStr(Setting::RejectBarTrackColor, "11CC33");
    settings.SetParamStr(Setting::RejectBarFillColor, "3311EE");
    // Label type 0 leaves the bar without text, so the sampled pixels show plain bar colours.
    settings.SetParamStr(Setting::ProgressLabelType, "0");
    keyboard->show();
    ProgressBar *bar = keyboard->progressBar();
    SelectionEngine &engine = app->selection().engine();
    engine.activateMode(SelectorMode::RowCellScan);

    struct Case {
        // The select phase fills the first 2000 ms and the reject phase the next 2000, so 1000 and
        // 3000 are their middles.
        quint32 heldMs;
        // At 1000 ms the left end shows the select track 0000FF and the right end the fill FFAA00.
        // At 3000 ms the sides change over: reject fill 3311EE on the left, track 11CC33 on the
        // right.
        QColor left, right; // the bar's ends
    };
    // Half-way through the select phase the bar has emptied from the left (direction 1); half-way
    // through the reject phase it has emptied from the right (direction 0).
    for (const Case &c : {Case{1000, QColor(0, 0, 0xFF), QColor(0xFF, 0xAA, 0)},
                          Case{3000, QColor(0x33, 0x11, 0xEE), QColor(0x11, 0xCC, 0x33)}}) {
        SCOPED_TRACE(c.heldMs);
        // Starting the press in the past makes it look held for heldMs without any waiting; the
        // tick below then draws that moment.
        engine.press().begin(app->clock().NowMs() - c.heldMs);
        engine.onEngineTick();
        const QImage picture = bar->grab().toImage();
        // Keeps the two samples on different halves: at a width of 21 they fall at 5 and 16.
        ASSERT_GT(picture.width(), 20);
        const int y = picture.height() / 2;
        EXPECT_EQ(picture.pixelColor(5, y), c.left);
        EXPECT_EQ(picture.pixelColor(picture.width() - 5, y), c.right);
    }
    engine.press().end();
}

} // namespace
