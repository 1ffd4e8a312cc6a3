#include "KeyExecutor.h"

#include "OutputText.h"
#include "SuggestionService.h"

#include "core/Fields.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"

KeyExecutor::KeyExecutor(const KeyboardModel &model, SettingsStore &settings, OutputText &output,
                         CommandRunner runCommand)
    : m_model(model)
    , m_settings(settings)
    , m_output(output)
    , m_runCommand(std::move(runCommand))
{}

QString KeyExecutor::SelectKey(int keyIndex)
{
    QString text;
    if (keyIndex < 0)
        return text;
    const QChar separator = m_model.FieldSeparator;
    if (keyIndex < m_model.keyActions.size() && !m_model.keyActions[keyIndex].isEmpty()) {
        const QString custom = m_model.keyActions[keyIndex];
        if (custom.startsWith(separator)) {
            const QString command = Fields::extract(custom, 2, separator);
            if (!command.isEmpty() && m_runCommand)
                m_runCommand(command);
        } else {
            text = custom;
        }
    } else if (keyIndex < m_model.keyLabels.size()) {
        text = m_model.keyLabels[keyIndex];
    }
    if (text.isEmpty())
        return text;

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
