#pragma once
#include <QChar>
#include <QString>
#include <QtGlobal>

class OutputText;
class Sender;
class SettingsStore;
class SpeechService;
class SuggestionService;
struct LaunchPlan;

// Everything the key command interpreter asks of the program. A service that is not available
// is returned as nullptr and the commands that need it do nothing.
class CommandHost
{
public:
    virtual ~CommandHost() = default;

    virtual SettingsStore &settings() = 0;
    // First character of setting 31, kept from the last rebuild that found one.
    virtual QChar paramSeparator() const = 0;
    // The window of the last target pick (0: none), kept in memory only.
    virtual quint64 targetWindow() const = 0;

    virtual OutputText *outputText() = 0;
    virtual Sender *sender() = 0;
    virtual SpeechService *speech() = 0;
    virtual SuggestionService *suggestions() = 0;

    // The dated work-file name for a pattern (setting 10), stamped now.
    virtual QString WorkFileName(const QString &pattern) = 0;
    virtual void writeLog(const QString &text) = 0;
    // The error report of a command that failed: a message box with the text.
    virtual void showError(const QString &text) = 0;

    virtual void setCurrent() = 0; // the action "Set Current"
    // Shows another key definition file without changing setting 6 (empty: setting 6).
    virtual void loadKeyboardKeys(const QString &fileName) = 0;
    virtual void setProfileFileName(const QString &fileName) = 0;
    virtual void startTargetPick() = 0;
    virtual void setQuickPickPending() = 0;
    // UNDO: takes the last key that changed the output text back.
    virtual void undoLastKey() = 0;
    // The shift key: one-shot, locked, off in turn.
    virtual void advanceShift() = 0;
    // The output text's font size until the output window's next font refresh.
    virtual void setOutputFontSize(int size) = 0;
    // Clicks the left button at the pointer and returns the top-level window there (0: none).
    virtual quint64 windowAtPointer() = 0;
    // A send command found no window to send to (none under the pointer, none picked): nothing
    // went anywhere, and a switch user who cannot watch the target must hear so.
    virtual void reportNoTarget(const QString &command) = 0;
    // Opens a document or starts a program; never through a shell.
    virtual void open(const LaunchPlan &plan) = 0;
};
