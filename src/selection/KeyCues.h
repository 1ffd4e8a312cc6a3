#pragma once
#include <QList>

class SelectionFeedback;
class SettingsStore;
struct KeyboardModel;

// What the user hears while choosing: the offered key (or group of keys) announced by sound file
// or speech (setting 39), and the cues of the selection and rejection thresholds.
class KeyCues
{
public:
    KeyCues(SettingsStore &settings, SelectionFeedback &feedback, const KeyboardModel &model);

    void AnnounceKey(int keyIndex);
    // An offered row, column or half: its first keys' spoken texts, briefly; with sound files
    // the first key's file.
    void announceGroup(const QList<int> &keyIndexes);
    void PlaySelectSound();
    void PlayRejectSound();

private:
    SettingsStore &m_settings;
    SelectionFeedback &m_feedback;
    const KeyboardModel &m_model;
};
