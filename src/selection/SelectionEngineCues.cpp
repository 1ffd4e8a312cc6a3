// Announcing keys and the hold cues: sound files and speech.
#include "SelectionEngine.h"

#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"

#include <QFile>

// The same stored line is read as a sound file path in case 1 and as text to speak in cases 2 and
// 3, so its content has to suit the setting. An index outside the list, negative ones included, is
// silent.
void SelectionEngine::AnnounceKey(int keyIndex)
{
    if (keyIndex < 0 || keyIndex >= m_model.pronunciations.size())
        return;
    const QString line = m_model.pronunciations[keyIndex];
    switch (m_settings.GetParamInt(Setting::KeyPronunciation)) {
    case 1:
        // A path to a missing file is skipped without any fallback to speech.
        if (!line.isEmpty() && QFile::exists(line))
            m_feedback.playSoundFile(SoundPlayer::Purpose::KeyAnnounce, line);
        break;
    case 2:
        if (!line.isEmpty())
            m_feedback.speakAsync(line, 200, 200); // out of range: the voice's own volume and rate
        break;
    case 3:
        if (!line.isEmpty())
            m_feedback.speakAsync(line, m_settings.GetParamInt(Setting::SpeechVolume),
                                  m_settings.GetParamInt(Setting::SpeechRate));
        break;
    // Any other setting value leaves keys unannounced.
    default: break;
    }
}

void SelectionEngine::PlaySelectSound()
{
    const QString file = m_settings.GetParamStr(Setting::SelectSound);
    // A path made only of blanks counts as no sound. Trimming serves this test alone; the path is
    // looked up and played exactly as stored.
    if (!file.trimmed().isEmpty() && QFile::exists(file))
        m_feedback.playSoundFile(SoundPlayer::Purpose::Select, file);
}

void SelectionEngine::PlayRejectSound()
{
    const QString file = m_settings.GetParamStr(Setting::RejectSound);
    if (!file.trimmed().isEmpty() && QFile::exists(file))
        m_feedback.playSoundFile(SoundPlayer::Purpose::Reject, file);
}
