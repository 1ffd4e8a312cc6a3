#include "CurrentButtonWindow.h"

CurrentButtonWindow::CurrentButtonWindow(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(settings, {Setting::CurrentButtonLeft, Setting::CurrentButtonTop, Setting::CurrentButtonWidth, Setting::CurrentButtonHeight}, parent)
{
    setWindowTitle(QStringLiteral("Current Button"));
    resize(200, 200);
}
