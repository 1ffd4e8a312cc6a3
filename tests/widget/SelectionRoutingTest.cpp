// The keyboard window's selection glue: which windows drive the engine, the mode actions and
// the hook toggle, on the real windows.
#include "app/TfmKeyboard.h"

#include "actions/TfmMemo.h"
#include "keyboard/TfmMainIcon.h"
#include "platform/WindowSystem.h"
#include "prediction/TfmSuggestion.h"
#include "selection/SelectionEngine.h"
#include "selection/TfmBar.h"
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
    std::unique_ptr<TfmKeyboard> keyboard;

    SelectionRouting()
    {
        // Never grab keys on the desktop of whoever runs the tests.
        qunsetenv("DISPLAY");
        QDir::setCurrent(folder.path());
        keyboard = std::make_unique<TfmKeyboard>(QStringList{}, folder.filePath("clavimo"), folder.path());
    }
    ~SelectionRouting() override
    {
        keyboard.reset();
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
    SelectionEngine &engine = keyboard->selection();
    ASSERT_TRUE(keyboard->KeyboardReady);
    const QList<QWidget *> forwarding = {keyboard.get(), keyboard->fmBar, keyboard->fmMainIcon, keyboard->fmSuggestion};
    for (QWidget *window : forwarding) {
        SCOPED_TRACE(window->metaObject()->className());
        key(window, QEvent::KeyPress, Qt::Key_Space);
        EXPECT_NE(engine.PressStart, 0u);
        key(window, QEvent::KeyRelease, Qt::Key_Space);
        EXPECT_EQ(engine.PressStart, 0u);
    }
    key(keyboard->fmMemo->Memo1, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(engine.PressStart, 0u);
    key(keyboard->fmMemo->Memo1, QEvent::KeyRelease, Qt::Key_Space);
}

TEST_F(SelectionRouting, ARepeatedKeyDownReachesTheEngineOnce)
{
    // Mode 0 marks the current cell pressed at every key-down that reaches it.
    keyboard->acActivatemode0->trigger();
    KeyboardModel::Cell &cell = keyboard->Model.cell(0, 0);
    key(keyboard.get(), QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.KeyState, 3);
    cell.KeyState = 0;
    key(keyboard.get(), QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.KeyState, 0);
    key(keyboard.get(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(cell.KeyState, 2);
    key(keyboard.get(), QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(cell.KeyState, 3);
    key(keyboard.get(), QEvent::KeyRelease, Qt::Key_Space);
}

TEST_F(SelectionRouting, ModeActionsAreOneRadioGroupAndWriteSettingOne)
{
    keyboard->acActivateMode0b->trigger();
    EXPECT_EQ(keyboard->SelectorMode, 11);
    EXPECT_EQ(keyboard->settings().GetParamStr(1), "0B");
    EXPECT_TRUE(keyboard->acMouse->isChecked());
    const QList<QAction *> modes = {keyboard->acActivatemode0, keyboard->acActivateMode0a, keyboard->acActivateMode0b,
                                    keyboard->acActivatemode1, keyboard->acActivatemode1b, keyboard->acActivatemode2,
                                    keyboard->acActivatemode2b, keyboard->acActivateMode3a, keyboard->acActivateMode4,
                                    keyboard->acActivateMode5};
    for (QAction *action : modes)
        EXPECT_EQ(action->isChecked(), action == keyboard->acActivateMode0b) << action->text().toStdString();
    keyboard->acActivatemode2b->trigger();
    EXPECT_FALSE(keyboard->acMouse->isChecked());
    EXPECT_EQ(keyboard->settings().GetParamStr(1), "2B");
    // A start with setting 1 unknown restores mode 0 and writes it back.
    keyboard->settings().SetParamStr(1, "0a");
    keyboard->acRepaintExecute();
    EXPECT_EQ(keyboard->SelectorMode, 0);
    EXPECT_TRUE(keyboard->acActivatemode0->isChecked());
    EXPECT_EQ(keyboard->settings().GetParamStr(1), "0");
}

TEST_F(SelectionRouting, HookToggleWithoutADisplayReportsErrorAndKeepsTheVolume)
{
    if (WindowSystem::instance().isAvailable())
        GTEST_SKIP() << "a display is reachable";
    keyboard->settings().SetParamInt(37, 64);
    keyboard->MenuItem38->trigger();
    EXPECT_TRUE(keyboard->HookActive);
    EXPECT_TRUE(keyboard->MenuItem38->isChecked());
    bool error = false;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->text() == "ERROR" && box->isVisible()) {
            error = true;
            box->close();
        }
    EXPECT_TRUE(error);
    keyboard->MenuItem38->trigger();
    EXPECT_FALSE(keyboard->HookActive);
    EXPECT_FALSE(keyboard->MenuItem38->isChecked());
    EXPECT_EQ(keyboard->settings().GetParamStr(37), "64");
}

} // namespace
