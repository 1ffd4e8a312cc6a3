#pragma once
#include "core/Clock.h"
#include "keyboard/KeyboardModel.h"
#include "platform/PlatformServices.h"
#include "settings/SettingsStore.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class AboutWindow;
class CommandController;
class CurrentButtonWindow;
class DesktopSender;
class KeyExecutor;
class KeyboardWindow;
class MainMenu;
class OutputWindow;
class ProgressBarWindow;
class SelectionController;
class SettingsApplier;
class SettingsWindow;
class SpeechVoice;
class SuggestionWindow;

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

    SettingsStore &settings() { return m_settings; }
    KeyboardModel &model() { return m_model; }
    KeyboardWindow &keyboardWindow() { return *m_keyboardWindow; }
    MainMenu &menu() { return *m_menu; }
    OutputWindow &outputWindow() { return *m_outputWindow; }
    CurrentButtonWindow &currentButtonWindow() { return *m_currentButtonWindow; }
    ProgressBarWindow &progressBarWindow() { return *m_progressBarWindow; }
    SuggestionWindow &suggestionWindow() { return *m_suggestionWindow; }
    SettingsWindow &settingsWindow() { return *m_settingsWindow; }
    SelectionController &selection() { return *m_selection; }
    CommandController &commands() { return *m_commands; }
    SettingsApplier &applier() { return *m_applier; }
    KeyExecutor &executor() { return *m_executor; }

    QString profileFileName() const { return m_profileFileName; }

    // Steps of the menu that other parts reach too.
    void RunCommand(const QString &command);
    void applyOutputFont(const QFont &font);

private:
    void wireMenu();
    void keepKeyboardBounds();
    void closeKeyboard();
    void loadFromFile();
    void saveToFile();
    void showOutputFontDialog();

    PlatformServices m_platform;
    SettingsStore m_settings;
    KeyboardModel m_model;
    SystemClock m_clock;
    QString m_programFile;
    QString m_profileFileName;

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
    std::unique_ptr<KeyExecutor> m_executor;
    std::unique_ptr<CommandController> m_commands;
    SelectionController *m_selection = nullptr; // a child of the keyboard window
    std::unique_ptr<SettingsApplier> m_applier;
};
