#include "CurrentButtonWindow.h"

CurrentButtonWindow::CurrentButtonWindow(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(settings, {162, 163, 164, 165}, parent)
{
    setWindowTitle(QStringLiteral("Current Button"));
    resize(200, 200);
}
