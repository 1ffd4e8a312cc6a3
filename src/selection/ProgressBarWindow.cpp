/*
 * Sets up a titled window whose bounds belong to four settings, with an initial place and size.
 */
#include "ProgressBarWindow.h"

ProgressBarWindow::ProgressBarWindow(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(
        settings,
        {Setting::ProgressBarLeft, Setting::ProgressBarTop, Setting::ProgressBarWidth, Setting::ProgressBarHeight},
        parent)
{
    setWindowTitle(QStringLiteral("Progress"));
    setGeometry(0, 515, 800, 50);
}
