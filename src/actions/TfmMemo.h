#pragma once
#include "settings/BoundsKeepingWindow.h"

class QPlainTextEdit;

// The output window: the text the user writes.
class TfmMemo : public BoundsKeepingWindow
{
public:
    explicit TfmMemo(SettingsStore &settings, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
};
