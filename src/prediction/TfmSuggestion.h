#pragma once
#include "settings/BoundsKeepingWindow.h"

// The quick entry window: numbered word suggestions.
class TfmSuggestion : public BoundsKeepingWindow
{
public:
    explicit TfmSuggestion(SettingsStore &settings, QWidget *parent = nullptr);
};
