#include "SuggestionWindow.h"

SuggestionWindow::SuggestionWindow(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(settings, {202, 203, 204, 205}, parent)
{
    setWindowTitle(QStringLiteral("Quick Entry"));
    resize(200, 500);
}
