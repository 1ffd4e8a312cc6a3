#pragma once
#include "settings/BoundsKeepingWindow.h"

// The current-button window: shows the offered key large.
class TfmMainIcon : public BoundsKeepingWindow
{
public:
    explicit TfmMainIcon(SettingsStore &settings, QWidget *parent = nullptr);
};
