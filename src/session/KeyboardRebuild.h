#pragma once
#include <QSize>
#include <QString>

#include <functional>

class KeyExecutor;
class SettingsStore;
class WordPrediction;
struct KeyboardModel;

// The logic half of a keyboard rebuild: settings → key file → keyboard model → selection
// timing → key executor → word prediction → switch keys and selector mode. The program's
// settings applier runs these steps between its window steps; a keyboard without a display
// runs them all at once with rebuild().
class KeyboardRebuild
{
public:
    // The selection engine's steps, so that the program can route them through its controller
    // (which also re-grabs the hook's keys) and a program without windows straight to the engine.
    struct SelectionSteps {
        std::function<void()> applySettings;   // hold times, scan delay, gaze steps
        std::function<void()> applySwitchKeys; // settings 5 and 26
        std::function<void()> restoreMode;     // setting 1
    };
    struct Parts {
        SettingsStore &settings;
        KeyboardModel &model;
        KeyExecutor &executor;
        WordPrediction &prediction;
        SelectionSteps selection;
        std::function<void(const QString &)> log;
        // The size of all screens together, which keys are held to (none without a display).
        std::function<QSize()> screens = {};
    };

    explicit KeyboardRebuild(Parts parts);

    // Before anything is loaded: a pending quick pick is dropped, the current cell goes home and
    // the keyboard is not ready, so that no input reaches a half-built model.
    void begin();
    // Keys, pronunciations and icons from fileName (empty: setting 6), the selection timing and
    // the grid.
    void loadKeyboard(const QString &fileName);
    // The model is complete (the program builds its pictures first).
    void markReady();
    void loadVocabularies();
    // The switch keys, then the selector mode of the settings.
    void finish();

    // Every step in order, for a keyboard without a display.
    void rebuild(const QString &fileName = QString());

private:
    Parts m_parts;
};
