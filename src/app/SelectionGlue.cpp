// The keyboard window's side of the selection engine: input routing and settings.
#include "TfmKeyboard.h"

#include "settings/SettingsStore.h"

#include <QAction>
#include <QKeyEvent>

void TfmKeyboard::applySelectionSettings()
{
}

void TfmKeyboard::applySwitchKeys()
{
}

void TfmKeyboard::restoreSelectorMode()
{
    // An unknown code selects mode 0 and is written back.
    QAction *mode = modeAction(settings().GetParamStr(1));
    if (!mode) {
        settings().SetParamStr(1, QStringLiteral("0"));
        mode = acActivatemode0;
    }
    mode->trigger();
}

void TfmKeyboard::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
}

void TfmKeyboard::keyReleaseEvent(QKeyEvent *event)
{
    QMainWindow::keyReleaseEvent(event);
}

void TfmKeyboard::FormKeyDown(int key)
{
    Q_UNUSED(key)
}

void TfmKeyboard::FormKeyUp(int key)
{
    Q_UNUSED(key)
}

void TfmKeyboard::Image1MouseDown(int x, int y, Qt::MouseButton button)
{
    Q_UNUSED(x) Q_UNUSED(y) Q_UNUSED(button)
}

void TfmKeyboard::Image1MouseMove(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
}

void TfmKeyboard::Image1MouseUp(int x, int y, Qt::MouseButton button)
{
    Q_UNUSED(x) Q_UNUSED(y) Q_UNUSED(button)
}
