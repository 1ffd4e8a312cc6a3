#pragma once
#include "session/KeyboardRebuild.h"
#include "settings/SettingsStore.h"

#include <QString>

#include <optional>

class CommandController;
class CurrentButtonWindow;
class KeyExecutor;
class Localisation;
class KeyboardWindow;
class MainMenu;
class OutputWindow;
class ProgressBarWindow;
class QWidget;
class SelectionController;
class SuggestionWindow;
class WordPrediction;
struct KeyboardModel;

// Applies the settings to the keyboard and every window, in one fixed order (RebuildKeyboard),
// and keeps the keyboard fitted to its window. While it applies, the settings store reads as
// being applied, so that no window writes half-applied bounds back; that lasts until the
// keyboard has been repainted.
class SettingsApplier
{
public:
    struct Parts {
        SettingsStore &settings;
        KeyboardModel &model;
        KeyboardWindow &keyboardWindow;
        MainMenu &menu;
        OutputWindow &outputWindow;
        CurrentButtonWindow &currentButtonWindow;
        ProgressBarWindow &progressBarWindow;
        SuggestionWindow &suggestionWindow;
        WordPrediction &prediction;
        SelectionController &selection;
        KeyExecutor &executor;
        CommandController &commands;
        Localisation &localisation;
    };

    explicit SettingsApplier(Parts parts);

    // Applies every setting to every window and rebuilds the keyboard model, from the key file
    // of the settings or from fileName.
    void RebuildKeyboard(const QString &fileName = QString());
    // Rebuilds at the configured sizes and repaints, and logs it: "Set Current" and the command
    // that shows another key file.
    void reloadKeyboard(const QString &fileName = QString());
    // "Set Current": the hidden settings forced back, then reloadKeyboard.
    void setCurrent();
    void ForceHiddenSettings();

    // From here until the keyboard is next repainted the settings read as being applied.
    void beginApplying() { m_applying.emplace(m_parts.settings); }
    void keyboardRepainted() { m_applying.reset(); }

    // The keyboard window was resized: its size is kept and, with fitting on, the keys refitted.
    void keyboardWindowResized();
    // Frames (or unframes) every window.
    void applyWindowBorders(bool borders);
    // Where the progress bar is now: "0" hidden, "1" keyboard window, "2" own window, "3"
    // current-button window.
    QString progressBarLocation() const;

    bool fitToWindow() const { return m_fitToWindow; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

private:
    void fitKeyboardToWindow();
    void placeProgressBar();
    QList<QWidget *> windows() const;

    Parts m_parts;
    KeyboardRebuild m_rebuild;
    std::optional<SettingsStore::ApplyingScope> m_applying;
    bool m_fitToWindow = false;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    bool m_rebuilding = false;
    int m_resizeCounter = 0;
};
