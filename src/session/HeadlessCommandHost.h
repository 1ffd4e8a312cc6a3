#pragma once
#include "actions/CommandHost.h"

#include <functional>

class KeyExecutor;

// The program as the key command interpreter sees it when there is no display: the output
// text, the settings and the word prediction are real; nothing is sent to other applications
// or spoken, and a keyboard load goes to the session's own rebuild.
class HeadlessCommandHost : public CommandHost
{
public:
    struct Parts {
        SettingsStore &settings;
        QString folder; // where work files with a relative name go
        OutputText &output;
        SuggestionService &suggestions;
        KeyExecutor &executor;
        std::function<void(const QString &fileName)> loadKeyboard; // empty: setting 6
        std::function<void()> startTargetPick;
        std::function<void(const QString &)> log;
    };

    explicit HeadlessCommandHost(Parts parts);

    // First character of setting 31 (every rebuild).
    void applyParamSeparator();

    SettingsStore &settings() override { return m_parts.settings; }
    QChar paramSeparator() const override { return m_separator; }
    quint64 targetWindow() const override { return 0; }
    OutputText *outputText() override { return &m_parts.output; }
    Sender *sender() override { return nullptr; }
    SpeechService *speech() override { return nullptr; }
    SuggestionService *suggestions() override { return &m_parts.suggestions; }
    QString WorkFileName(const QString &pattern) override;
    void writeLog(const QString &text) override;
    void showError(const QString &text) override;
    void setCurrent() override;
    void loadKeyboardKeys(const QString &fileName) override;
    void setProfileFileName(const QString &fileName) override;
    void startTargetPick() override;
    void setQuickPickPending() override;
    void undoLastKey() override;
    void advanceShift() override;
    void reportNoTarget(const QString &command) override;
    void setOutputFontSize(int size) override;
    quint64 windowAtPointer() override { return 0; }
    void open(const LaunchPlan &plan) override;

private:
    Parts m_parts;
    QChar m_separator = QLatin1Char(',');
};
