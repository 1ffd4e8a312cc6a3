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
#include "selection/ProgressBarWindow.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct SelectionRouting : ::testing::Test {
    QTemporaryDir folder;
    QString previousDir = QDir::currentPath();
    OfflinePlatform platform;
    std::unique_ptr<Application> app;
    KeyboardWindow *keyboard = nullptr;

    SelectionRouting()
    {
        // Never grab keys on the desktop of whoever runs the tests.
        qunsetenv("DISPLAY");
        QDir::setCurrent(folder.path());
        app = std::make_unique<Application>(QStringList{}, folder.filePath("clavimo"), folder.path(), platform.services());
        keyboard = &app->keyboardWindow();
    }
    ~SelectionRouting() override
    {
        app.reset();
        QDir::setCurrent(previousDir);
    }
    static void key(QWidget *to, QEvent::Type type, Qt::Key key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
};

TEST_F(SelectionRouting, SecondaryWindowsDriveTheEngineButTheOutputWindowDoesNot)
{
    SelectionEngine &engine = app->selection().engine();
    ASSERT_TRUE(app->model().KeyboardReady);
    const QList<QWidget *> forwarding = {keyboard, &app->progressBarWindow(), &app->currentButtonWindow(), &app->suggestionWindow()};
    for (QWidget *window : forwarding) {
        SCOPED_TRACE(window->metaObject()->className());
        key(window, QEvent::KeyPress, Qt::Key_Space);
        EXPECT_NE(engine.PressStart, 0u);
        key(window, QEvent::KeyRelease, Qt::Key_Space);
        EXPECT_EQ(engine.PressStart, 0u);
    }
    key(app->outputWindow().editor, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(engine.PressStart, 0u);
    key(app->outputWindow().editor, QEvent::KeyRelease, Qt::Key_Space);
}

TEST_F(SelectionRouting, ARepeatedKeyDownReachesTheEngineOnce)
{
    // Mode 0 marks the current cell pressed at every key-down that reaches it.
    app->menu().modeAction(SelectorMode::Click)->trigger();
    KeyboardModel::Cell &cell = app->model().cell(0, 0);
    key(keyboard, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.KeyState, 3);
    cell.KeyState = 0;
    key(keyboard, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.KeyState, 0);
    key(keyboard, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(cell.KeyState, 2);
    key(keyboard, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.KeyState, 3);
    key(keyboard, QEvent::KeyRelease, Qt::Key_Space);
}

TEST_F(SelectionRouting, ModeActionsAreOneRadioGroupAndWriteSettingOne)
{
    app->menu().modeAction(SelectorMode::HoldShifted)->trigger();
    EXPECT_EQ(int(app->selection().engine().mode()), 11);
    EXPECT_EQ(app->settings().GetParamStr(Setting::SelectorMode), "0B");
    EXPECT_TRUE(app->menu().mouseAction()->isChecked());
    const QList<QAction *> modes = {app->menu().modeAction(SelectorMode::Click), app->menu().modeAction(SelectorMode::HoldStraight), app->menu().modeAction(SelectorMode::HoldShifted),
                                    app->menu().modeAction(SelectorMode::RowCellScan), app->menu().modeAction(SelectorMode::ColumnCellScan), app->menu().modeAction(SelectorMode::ListScanAcross),
                                    app->menu().modeAction(SelectorMode::ListScanDown), app->menu().modeAction(SelectorMode::Halving), app->menu().modeAction(SelectorMode::GazeArrows),
                                    app->menu().modeAction(SelectorMode::GazeMouse)};
    for (QAction *action : modes)
        EXPECT_EQ(action->isChecked(), action == app->menu().modeAction(SelectorMode::HoldShifted)) << action->text().toStdString();
    app->menu().modeAction(SelectorMode::ListScanDown)->trigger();
    EXPECT_FALSE(app->menu().mouseAction()->isChecked());
    EXPECT_EQ(app->settings().GetParamStr(Setting::SelectorMode), "2B");
    // A start with setting 1 unknown restores mode 0 and writes it back.
    app->settings().SetParamStr(Setting::SelectorMode, "0a");
    app->applier().setCurrent();
    EXPECT_EQ(int(app->selection().engine().mode()), 0);
    EXPECT_TRUE(app->menu().modeAction(SelectorMode::Click)->isChecked());
    EXPECT_EQ(app->settings().GetParamStr(Setting::SelectorMode), "0");
}

TEST_F(SelectionRouting, HookTheWindowSystemRefusesReportsErrorAndKeepsTheVolume)
{
    app->settings().SetParamInt(Setting::SpeechVolume, 64);
    app->menu().globalHookAction()->trigger();
    EXPECT_TRUE(app->selection().hookActive());
    EXPECT_TRUE(app->menu().globalHookAction()->isChecked());
    bool error = false;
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

} // namespace
