#pragma once
#include "settings/BoundsKeepingWindow.h"

class QPlainTextEdit;

// The output window: the text the user writes.
class TfmMemo : public BoundsKeepingWindow
{
public:
    explicit TfmMemo(SettingsStore &settings, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;

    // Steps of applying the settings, called by the keyboard window's rebuild in its order.
    // Writes the text to the current-work file (setting 13) when there is text; false when the
    // file could not be written.
    bool saveCurrentWork();
    void stopAutoSave();
    void applyAutoSaveSetting(); // auto-save period of setting 12
    void loadCurrentWork();      // the current-work file, when it exists
    void applyColours();         // settings 108 and 109
};
