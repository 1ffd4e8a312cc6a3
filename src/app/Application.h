#pragma once
#include "core/Clock.h"
#include "keyboard/KeyboardModel.h"
#include "platform/PlatformServices.h"
#include "settings/SettingsStore.h"
#include "update/UsageCounters.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class AboutWindow;
class ClockTimingFile;
class CommandController;
class CurrentButtonWindow;
class DesktopSender;
class KeyExecutor;
class KeyboardWindow;
class Localisation;
class MainMenu;
class OutputWindow;
class ProgressBarWindow;
class SelectionController;
class SettingsApplier;
class SettingsWindow;
class SpeechVoice;
class SuggestionWindow;
class WindowCaptions;
class WordPrediction;

// The composition root: creates the settings store, the services, the windows, the selection
// engine, the key executor and the command interpreter, wires them together, starts the log,
// loads the profile and shows the first keyboard. Closing the keyboard window keeps the text
// and the profile and ends the program.
class Application : public QObject
{
public:
    // programFile: "<program folder>/clavimo"; startDir: where the user started the program,
    // for a relative profile named on the command line.
    Application(const QStringList &arguments, const QString &programFile, const QString &startDir,
                PlatformServices platform);
    ~Application() override;

    void show();
    // When the keyboard does not paint (started behind another window), the sound and speech
    // workers start after this wait anyway.
    static constexpr int kServicesLongestWaitMs = 2000;
    // Closes the keyboard window, which keeps the text and the profile and ends the run.
    void close();
    // Shows the keyboard window on top with the focus (a later start in this program folder).
    void bringToFront();
    // After the event loop: counts the run in the usage counters of the default profile.
    void finishRun();

    SettingsStore &settings() { return m_settings; }
    const Clock &clock() const { return m_clock; }
    KeyboardModel &model() { return m_model; }
    KeyboardWindow &keyboardWindow() { return *m_keyboardWindow; }
    MainMenu &menu() { return *m_menu; }
    OutputWindow &outputWindow() { return *m_outputWindow; }
    CurrentButtonWindow &currentButtonWindow() { return *m_currentButtonWindow; }
    ProgressBarWindow &progressBarWindow() { return *m_progressBarWindow; }
    SuggestionWindow &suggestionWindow() { return *m_suggestionWindow; }
    WordPrediction &prediction() { return *m_prediction; }
    SettingsWindow &settingsWindow() { return *m_settingsWindow; }
    SelectionController &selection() { return *m_selection; }
    CommandController &commands() { return *m_commands; }
    SettingsApplier &applier() { return *m_applier; }
    KeyExecutor &executor() { return *m_executor; }
    Localisation &localisation() { return *m_localisation; }
    ClockTimingFile &clockTiming() { return *m_clockTiming; }

    QString profileFileName() const { return m_profileFileName; }
    AboutWindow &aboutWindow();
    // The update service's request of this run (empty when no service is configured).
    QString updateRequestUrl() const { return m_updateRequestUrl; }

    // Steps of the menu that other parts reach too.
    void RunCommand(const QString &command);
    void applyOutputFont(const QFont &font);
    // Export Keyboards to BMP: the four key-state pictures under the name of setting 81.
    void exportKeyboards();
    // Asks, then forgets every word and word sequence learnt from the user's writing.
    void forgetLearntWords();

private:
    void wireMenu();
    void keepKeyboardBounds();
    // What each of these keys puts in when chosen, for weighing the keys (SuggestionKeys::offeredTexts).
    QStringList offeredTexts(const QList<int> &keys) const;
    void closeKeyboard();
    void loadFromFile();
    void saveToFile();
    void showOutputFontDialog();
    void setUpLocalisation();
    void chooseLanguageFile();
    void dumpCurrentLanguage();

    PlatformServices m_platform;
    SettingsStore m_settings;
    KeyboardModel m_model;
    SystemClock m_clock;
    QString m_programFile;
    QString m_profileFileName;
    UsageCounters m_usage;
    QString m_updateRequestUrl;

    // Windows: the keyboard window owns the others (they close with it).
    KeyboardWindow *m_keyboardWindow = nullptr;
    MainMenu *m_menu = nullptr;
    SettingsWindow *m_settingsWindow = nullptr;
    OutputWindow *m_outputWindow = nullptr;
    CurrentButtonWindow *m_currentButtonWindow = nullptr;
    ProgressBarWindow *m_progressBarWindow = nullptr;
    SuggestionWindow *m_suggestionWindow = nullptr;
    AboutWindow *m_aboutWindow = nullptr;

    std::unique_ptr<SpeechVoice> m_speech;
    std::unique_ptr<DesktopSender> m_sender;
    std::unique_ptr<WordPrediction> m_prediction;
    std::unique_ptr<KeyExecutor> m_executor;
    std::unique_ptr<CommandController> m_commands;
    SelectionController *m_selection = nullptr; // a child of the keyboard window
    std::unique_ptr<SettingsApplier> m_applier;
    std::unique_ptr<Localisation> m_localisation;
    std::unique_ptr<ClockTimingFile> m_clockTiming; // the engine's learned press timing, per profile
    std::unique_ptr<WindowCaptions> m_keyboardCaptions;
    std::unique_ptr<WindowCaptions> m_settingsCaptions;
    QString m_languageFileName; // the language file dialog starts with the name chosen last
};
