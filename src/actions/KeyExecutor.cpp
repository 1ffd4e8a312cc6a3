#include "KeyExecutor.h"

#include "OutputText.h"
#include "SuggestionService.h"

#include "core/Fields.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsStore.h"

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

QString KeyExecutor::SelectKey(int keyIndex)
{
    if (keyIndex < 0)
        return {};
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
    if (!picked) {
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
