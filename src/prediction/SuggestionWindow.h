#pragma once
#include "settings/BoundsKeepingWindow.h"

// The quick entry window: numbered word suggestions.
class SuggestionWindow : public BoundsKeepingWindow
{
public:
    explicit SuggestionWindow(SettingsStore &settings, QWidget *parent = nullptr);
};
