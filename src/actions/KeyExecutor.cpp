#include "KeyExecutor.h"

#include "OutputText.h"
#include "SuggestionService.h"

#include "core/Fields.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsStore.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>

KeyExecutor::KeyExecutor(const KeyboardModel &model, SettingsStore &settings, OutputText &output,
                         CommandRunner runCommand)
    : m_model(model)
    , m_settings(settings)
    , m_output(output)
    , m_runCommand(std::move(runCommand))
{}

QString KeyExecutor::typedText(int keyIndex) const
{
    if (keyIndex < 0)
        return {};
    if (keyIndex < m_model.keyActions.size() && !m_model.keyActions[keyIndex].isEmpty()) {
        const QString &custom = m_model.keyActions[keyIndex];
        return custom.startsWith(m_model.FieldSeparator) ? QString() : custom;
    }
    return keyIndex < m_model.keyLabels.size() ? m_model.keyLabels[keyIndex] : QString();
}

namespace {
// Selections that can be taken back in turn.
constexpr int kUndoDepth = 50;
} // namespace

KeyExecutor::Edit KeyExecutor::editBetween(const QString &before, const QString &after)
{
    qsizetype start = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    Edit edit;
    edit.start = start;
    edit.removed = before.mid(start, before.size() - start - end);
    edit.inserted = after.mid(start, after.size() - start - end);
    edit.afterHash = qHash(after);
    return edit;
}

QString KeyExecutor::commandWordOf(int keyIndex) const
{
    if (keyIndex < 0 || keyIndex >= m_model.keyActions.size()
        || !m_model.keyActions[keyIndex].startsWith(m_model.FieldSeparator))
        return {};
    return Fields::extract(m_model.keyActions[keyIndex], 2, m_model.FieldSeparator).trimmed().toUpper();
}

bool KeyExecutor::takesTextBack(int keyIndex) const
{
    const QString word = commandWordOf(keyIndex);
    return word == QLatin1String("CMD08") || word == QLatin1String("UNDO");
}

bool KeyExecutor::typesSpace(int keyIndex) const
{
    return commandWordOf(keyIndex) == QLatin1String("CMD00");
}

bool KeyExecutor::undoLastKey()
{
    if (m_undo.isEmpty())
        return false;
    const Edit edit = m_undo.takeLast();
    const QString text = m_output.text();
    // Text the user changed another way since (typing in the output window, a file loaded) is
    // never overwritten by an old copy.
    if (qHash(text) != edit.afterHash) {
        m_undo.clear();
        return false;
    }
    m_output.setText(text.left(edit.start) + edit.removed + text.mid(edit.start + edit.inserted.size()));
    m_output.setSelStart(edit.selStart);
    m_output.setSelLength(edit.selLength);
    // A mark taken back leaves the picked word's space as it was: the next mark takes it again.
    if (m_suggestions && edit.autoSpaceBefore)
        m_suggestions->markAutoSpaceAtCaret();
    if (m_suggestions) {
        m_suggestions->unlearnAfter(edit.selStart + edit.selLength);
        m_suggestions->RefreshSuggestions();
    }
    return true;
}

QString KeyExecutor::SelectKey(int keyIndex)
{
    if (keyIndex < 0)
        return {};
    const bool undoKey = commandWordOf(keyIndex) == QLatin1String("UNDO");
    const QString before = undoKey ? QString() : m_output.text();
    const int selStart = m_output.selStart();
    const int selLength = m_output.selLength();
    const bool autoSpaceBefore = !undoKey && m_suggestions && m_suggestions->autoSpaceBeforeCaret();
    const auto remember = qScopeGuard([&] {
        if (undoKey)
            return;
        const QString after = m_output.text();
        if (after == before)
            return;
        Edit edit = editBetween(before, after);
        edit.selStart = selStart;
        edit.selLength = selLength;
        edit.autoSpaceBefore = autoSpaceBefore;
        m_undo.append(std::move(edit));
        if (m_undo.size() > kUndoDepth)
            m_undo.removeFirst();
    });
    const QChar separator = m_model.FieldSeparator;
    if (keyIndex < m_model.keyActions.size() && m_model.keyActions[keyIndex].startsWith(separator)) {
        const QString command = Fields::extract(m_model.keyActions[keyIndex], 2, separator);
        if (!command.isEmpty() && m_runCommand)
            m_runCommand(command);
        return {};
    }
    QString text = typedText(keyIndex);
    if (text.isEmpty())
        return text;
    text = casedText(text);
    // A one-shot shift serves the next key that types, whatever it types.
    if (m_shift == Shift::Once)
        setShift(Shift::Off);

    bool picked = false;
    if (m_quickPickPending && m_suggestions
        && m_settings.GetParamStr(Setting::NumberChars).toLower().contains(text.toLower()))
        picked = m_suggestions->PickSuggestion(text);
    // A closing mark right after the space a suggestion key added goes before that space, which
    // then follows it: "word ." never needs a BKSP.
    const bool beforeAutoSpace = !picked && m_suggestions && SuggestionService::isClosingPunctuation(text)
        && m_suggestions->autoSpaceBeforeCaret();
    if (beforeAutoSpace) {
        m_output.setSelStart(m_output.selStart() - 1);
        m_output.setSelLength(1);
        m_output.replaceSelection(text + QLatin1Char(' '));
        m_suggestions->markAutoSpaceAtCaret();
        m_output.postTypingNudge();
    } else if (!picked) {
        m_output.replaceSelection(text);
        // The editor's own key handlers see the insertion as typed.
        m_output.postTypingNudge();
    }
    m_quickPickPending = false;
    if (m_suggestions)
        m_suggestions->RefreshSuggestions();
    return text;
}

void KeyExecutor::advanceShift()
{
    setShift(m_shift == Shift::Off ? Shift::Once : m_shift == Shift::Once ? Shift::Locked : Shift::Off);
}

void KeyExecutor::setShift(Shift shift)
{
    if (m_shift == shift)
        return;
    m_shift = shift;
    if (shiftChanged)
        shiftChanged(shift);
}

QString KeyExecutor::casedText(const QString &text) const
{
    // Only a key that types one letter changes case: words, symbols and digits stay as written.
    if (text.size() != 1 || !text.front().isLetter())
        return text;
    if (m_shift != Shift::Off || atSentenceStart())
        return text.toUpper();
    return text;
}

bool KeyExecutor::atSentenceStart() const
{
    // Lines of profiles older than this setting read as its default.
    QString setting = m_settings.GetParamStr(Setting::CapitalAfterSentenceEnd).trimmed();
    if (setting.isEmpty())
        setting = QString::fromUtf8(SettingsDefaults::table()[Setting::CapitalAfterSentenceEnd].defaultValue);
    if (setting != QLatin1String("1"))
        return false;
    // The text before the caret: empty, or a sentence's end followed by spaces or line breaks.
    const QString before = m_output.text().left(m_output.selStart());
    for (qsizetype i = before.size() - 1; i >= 0; --i) {
        const QChar c = before[i];
        if (c.isSpace())
            continue;
        if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'))
            return i < before.size() - 1; // "end." still continues the word; "end. " starts anew
        return false;
    }
    return true;
}
