#pragma once
#include <QList>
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

    // Whether a key takes text back: BKSP (CMD08) or UNDO.
    bool takesTextBack(int keyIndex) const;
    // Whether a key is the space bar: a command (CMD00) that puts a space in the output text.
    bool typesSpace(int keyIndex) const;

    // UNDO: puts the output text and caret back as they were before the last key that changed
    // them (several in turn), as long as nothing else changed the text since; false when there
    // is nothing to take back.
    bool undoLastKey();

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
    // What a key changed: the text between a common start and end, and the selection before.
    struct Edit {
        qsizetype start = 0;
        QString removed;
        QString inserted;
        int selStart = 0;
        int selLength = 0;
        size_t afterHash = 0;         // the whole text after the key, to see that nothing else changed it
        bool autoSpaceBefore = false; // the caret sat after a picked word's space
    };
    static Edit editBetween(const QString &before, const QString &after);
    QString commandWordOf(int keyIndex) const;

    bool atSentenceStart() const;
    void setShift(Shift shift);

    const KeyboardModel &m_model;
    SettingsStore &m_settings;
    OutputText &m_output;
    CommandRunner m_runCommand;
    SuggestionService *m_suggestions = nullptr;
    bool m_quickPickPending = false;
    // What each key that changed the text did, newest last.
    QList<Edit> m_undo;
    Shift m_shift = Shift::Off;
};
