#include "SuggestionWindow.h"

SuggestionWindow::SuggestionWindow(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(settings, {Setting::SuggestionLeft, Setting::SuggestionTop, Setting::SuggestionWidth, Setting::SuggestionHeight}, parent)
{
    setWindowTitle(QStringLiteral("Quick Entry"));
    resize(200, 500);
}
