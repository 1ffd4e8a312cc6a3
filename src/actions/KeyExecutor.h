#pragma once
#include <QString>

#include <functional>

class OutputText;
class SettingsStore;
class SuggestionService;
struct KeyboardModel;

// Does what a chosen key does: runs its command, or types its text into the output window,
// where a pending quick pick may take a suggestion instead.
class KeyExecutor
{
public:
    using CommandRunner = std::function<void(const QString &command)>;

    KeyExecutor(const KeyboardModel &model, SettingsStore &settings, OutputText &output, CommandRunner runCommand);

    // Word prediction, when there is one (nullptr: none).
    void setSuggestions(SuggestionService *suggestions) { m_suggestions = suggestions; }

    // Carries out key keyIndex of the keyboard shown; returns the text typed (empty when the key
    // ran a command or has no text).
    QString SelectKey(int keyIndex);
    // The text a key types when chosen (its action, or its label); empty for a command.
    QString typedText(int keyIndex) const;

    // Set by the command SUGGESTIONCLICK; the next key carried out consumes it, a rebuild drops it.
    bool quickPickPending() const { return m_quickPickPending; }
    void setQuickPickPending(bool pending) { m_quickPickPending = pending; }

    // The shift key: a first selection capitalises the next letter typed, a second one locks
    // capitals until a third.
    enum class Shift { Off, Once, Locked };
    Shift shift() const { return m_shift; }
    void advanceShift();
    // Called when the shift state changes (to show it).
    std::function<void(Shift)> shiftChanged;

    // The text a key types, in the case the shift and the sentence rule (setting 218) give it.
    QString casedText(const QString &text) const;

private:
    bool atSentenceStart() const;
    void setShift(Shift shift);

    const KeyboardModel &m_model;
    SettingsStore &m_settings;
    OutputText &m_output;
    CommandRunner m_runCommand;
    SuggestionService *m_suggestions = nullptr;
    bool m_quickPickPending = false;
    Shift m_shift = Shift::Off;
};
