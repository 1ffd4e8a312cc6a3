#pragma once
#include "settings/BoundsKeepingWindow.h"

// The separate progress-bar window (used when the bar is not inside another window).
class ProgressBarWindow : public BoundsKeepingWindow
{
public:
    explicit ProgressBarWindow(SettingsStore &settings, QWidget *parent = nullptr);
};
