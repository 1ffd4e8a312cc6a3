/*
 * Turns key indexes and two threshold events into calls on the feedback port. The settings are
 * read afresh on each call, so a changed setting counts from the next cue. Key texts come from the
 * model's pronunciations, which serve as file paths in mode 1 and as spoken words in modes 2 and
 * 3. Missing texts or files lead to silence, not to an error.
 */
#include "KeyCues.h"

#include "SelectionPorts.h"

#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"

#include <QFile>

KeyCues::KeyCues(SettingsStore &settings, SelectionFeedback &feedback, const KeyboardModel &model)
    : m_settings(settings)
    , m_feedback(feedback)
    , m_model(model)
{}

void KeyCues::AnnounceKey(int keyIndex)
{
    if (keyIndex < 0 || keyIndex >= m_model.pronunciations.size())
        return;
    const QString line = m_model.pronunciations[keyIndex];
    switch (m_settings.GetParamInt(Setting::KeyPronunciation)) {
    case 1:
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
    default: break;
    }
}

void KeyCues::announceGroup(const QList<int> &keyIndexes)
{
    const int how = m_settings.GetParamInt(Setting::KeyPronunciation);
    if (how == 1) {
        // Stops at the first key that has a text, even if AnnounceKey then finds no such file and
        // stays silent.
        for (int key : keyIndexes)
            if (key >= 0 && key < m_model.pronunciations.size() && !m_model.pronunciations[key].isEmpty()) {
                AnnounceKey(key);
                return;
            }
        return;
    }
    if (how != 2 && how != 3)
        return;
    // Three keys say which row it is without making the user wait through all of it.
    constexpr int kSpokenKeys = 3;
    QStringList words;
    // Keys without a text don't use up one of the three places: texts "", "a", "b", "", "c", "d"
    // are spoken as "a b c".
    for (int key : keyIndexes) {
        if (key < 0 || key >= m_model.pronunciations.size() || m_model.pronunciations[key].isEmpty())
            continue;
        words << m_model.pronunciations[key];
        if (words.size() == kSpokenKeys)
            break;
    }
    if (words.isEmpty())
        return;
    // Joined into one text so that the group needs a single speakAsync call.
    const QString text = words.join(QLatin1Char(' '));
    if (how == 2)
        m_feedback.speakAsync(text, 200, 200);
    else
        m_feedback.speakAsync(text, m_settings.GetParamInt(Setting::SpeechVolume),
                              m_settings.GetParamInt(Setting::SpeechRate));
}

void KeyCues::PlaySelectSound()
{
    const QString file = m_settings.GetParamStr(Setting::SelectSound);
    // Trimming only tests for a blank setting; the path is used exactly as stored.
    if (!file.trimmed().isEmpty() && QFile::exists(file))
        m_feedback.playSoundFile(SoundPlayer::Purpose::Select, file);
}

void KeyCues::PlayRejectSound()
{
    const QString file = m_settings.GetParamStr(Setting::RejectSound);
    if (!file.trimmed().isEmpty() && QFile::exists(file))
        m_feedback.playSoundFile(SoundPlayer::Purpose::Reject, file);
}
