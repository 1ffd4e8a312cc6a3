// Carrying out and announcing keys: typing into the output, commands, sounds and speech.
#include "SelectionEngine.h"

#include "actions/OutputText.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"

#include <QFile>

// Returns the text the key produced, or an empty string when it produced none: a negative index, a
// command key or an empty label. A non-empty custom entry takes precedence over the label, which
// is used only when the custom entry is absent or empty.
QString SelectionEngine::SelectKey(int keyIndex)
{
    QString text;
    if (keyIndex < 0)
        return text;
    const QChar separator = m_model.FieldSeparator;
    if (keyIndex < m_model.mmCustomkeys.size() && !m_model.mmCustomkeys[keyIndex].isEmpty()) {
        const QString custom = m_model.mmCustomkeys[keyIndex];
        // A leading separator marks the entry as a command. The text then stays empty, so nothing
        // is typed.
        if (custom.startsWith(separator)) {
            const QString command = SwitchKeys::extractField(custom, 2, separator);
            if (!command.isEmpty())
                m_host.runCommand(command);
        } else {
            text = custom;
        }
    } else if (keyIndex < m_model.mmKeyLabel.size()) {
        text = m_model.mmKeyLabel[keyIndex];
    }
    // Leaving here keeps a pending quick pick alive: a command that sets the flag during
    // runCommand would otherwise have it cleared by its own key press. The next key that yields
    // text consumes it.
    if (text.isEmpty())
        return text;

    bool picked = false;
    // This is a case-insensitive substring test, so the label "A" matches a setting that holds "a"
    // anywhere, and a longer text must occur there as one unbroken run.
    if (m_host.quickPickPending() && m_settings.GetParamStr(211).toLower().contains(text.toLower()))
        picked = m_host.pickSuggestion(text);
    // When no suggestion was picked, the text is typed as usual, so a failed pick still gives
    // output.
    if (!picked) {
        if (m_output)
            m_output->replaceSelection(text);
        m_host.postOutputNudge();
    }
    // Cleared whether or not the pick succeeded, and only after the test above has read it.
    m_host.setQuickPickPending(false);
    m_host.refreshSuggestions();
    return text;
}

void SelectionEngine::AnnounceKey(int keyIndex)
{
    if (keyIndex < 0 || keyIndex >= m_model.mmSounds.size())
        return;
    const QString line = m_model.mmSounds[keyIndex];
    // Setting 39 picks the form: 1 plays the line as a file, 2 speaks it, 3 speaks it with
    // settings 37 and 38 as volume and rate, and other values stay silent.
    switch (m_settings.GetParamInt(39)) {
    case 1:
        if (!line.isEmpty() && QFile::exists(line))
            m_host.playSoundFile(SoundPlayer::Purpose::KeyAnnounce, line);
        break;
    case 2:
        if (!line.isEmpty())
            m_host.speakAsync(line, 200, 200); // out of range: the voice's own volume and rate
        break;
    case 3:
        if (!line.isEmpty())
            m_host.speakAsync(line, m_settings.GetParamInt(37), m_settings.GetParamInt(38));
        break;
    default:
        break;
    }
}

void SelectionEngine::PlaySelectSound()
{
    const QString file = m_settings.GetParamStr(20);
    if (!file.trimmed().isEmpty() && QFile::exists(file))
        m_host.playSoundFile(SoundPlayer::Purpose::Select, file);
}

void SelectionEngine::PlayRejectSound()
{
    const QString file = m_settings.GetParamStr(21);
    if (!file.trimmed().isEmpty() && QFile::exists(file))
        m_host.playSoundFile(SoundPlayer::Purpose::Reject, file);
}
