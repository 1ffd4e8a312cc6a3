#pragma once
#include "actions/CommandHost.h"

#include <QChar>
#include <QString>

#include <functional>

class KeyExecutor;
class OutputWindow;
class QWidget;
class Sender;
class SoundPlayer;
class SpeechService;
class SettingsApplier;

// Runs the key command language for the program: answers what the interpreter asks (the
// output text, the sender, the target window, the keyboard reloads) and keeps the state the
// commands share between runs.
class CommandController : private CommandHost
{
public:
    struct Parts {
        SettingsStore &settings;
        OutputWindow &outputWindow;
        Sender &sender;
        SpeechService &speech;
        KeyExecutor &executor;
        QWidget &dialogParent; // error boxes belong to the keyboard window
        std::function<SettingsApplier &()> applier;
        // The press whose release an error box took has ended.
        std::function<void()> pressLost;
        std::function<void()> startTargetPick;
        std::function<void(const QString &)> setProfileFileName;
        SuggestionService &suggestions;
        SoundPlayer &sound; // the reject cue of a send that found no window
    };

    explicit CommandController(Parts parts);

    void RunCommand(const QString &command);

    // Takes the command parameter separator from setting 31 when it is not empty.
    void applyParamSeparator();
    QChar paramSeparator() const override { return m_paramSeparator; }

    // The window of the last target pick (0: none), kept in memory only.
    quint64 targetWindow() const override { return m_targetWindow; }
    void setTargetWindow(quint64 window) { m_targetWindow = window; }

private:
    SettingsStore &settings() override { return m_parts.settings; }
    OutputText *outputText() override;
    Sender *sender() override { return &m_parts.sender; }
    SpeechService *speech() override { return &m_parts.speech; }
    SuggestionService *suggestions() override { return &m_parts.suggestions; }
    QString WorkFileName(const QString &pattern) override;
    void writeLog(const QString &text) override;
    void showError(const QString &text) override;
    void setCurrent() override;
    void loadKeyboardKeys(const QString &fileName) override;
    void setProfileFileName(const QString &fileName) override { m_parts.setProfileFileName(fileName); }
    void startTargetPick() override { m_parts.startTargetPick(); }
    void reportNoTarget(const QString &command) override;
    void advanceShift() override;
    void setQuickPickPending() override;
    void undoLastKey() override;
    void setOutputFontSize(int size) override;
    quint64 windowAtPointer() override;
    void open(const LaunchPlan &plan) override;

    Parts m_parts;
    QChar m_paramSeparator = QLatin1Char(',');
    quint64 m_targetWindow = 0;
};
