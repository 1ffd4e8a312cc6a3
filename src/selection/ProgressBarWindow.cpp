#include "ProgressBarWindow.h"

ProgressBarWindow::ProgressBarWindow(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(settings, {132, 133, 134, 135}, parent)
{
    setWindowTitle(QStringLiteral("Progress"));
    setGeometry(0, 515, 800, 50);
}
