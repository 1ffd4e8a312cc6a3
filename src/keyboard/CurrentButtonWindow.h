#pragma once
#include "settings/BoundsKeepingWindow.h"

// The current-button window: shows the offered key large.
class CurrentButtonWindow : public BoundsKeepingWindow
{
public:
    explicit CurrentButtonWindow(SettingsStore &settings, QWidget *parent = nullptr);
};
