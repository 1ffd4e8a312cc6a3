#pragma once
#include "settings/BoundsKeepingWindow.h"

// The separate progress-bar window (used when the bar is not inside another window).
class TfmBar : public BoundsKeepingWindow
{
public:
    explicit TfmBar(SettingsStore &settings, QWidget *parent = nullptr);
};
