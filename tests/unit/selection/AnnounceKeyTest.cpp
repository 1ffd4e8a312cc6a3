// Announcing a key as it is offered: sound file or speech, by the pronunciation setting.
#include "EngineFixture.h"

#include <QTemporaryDir>

namespace {

using AnnounceKey = EngineFixture;

TEST_F(AnnounceKey, SoundFileOrSpeechByThePronunciationSetting)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("a.wav");
    QFile file(wav);
    // Opening for writing creates the file, so the path names something that exists. Nothing is
    // written to it, as the checks look only at which path is played.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    model.pronunciations[4] = wav;
    model.pronunciations[6] = "six";
    settings.SetParamInt(Setting::SpeechVolume, 70);
    settings.SetParamInt(Setting::SpeechRate, -3);

    // Setting 0 keeps both keys silent, whether their text names a file or is a word.
    settings.SetParamInt(Setting::KeyPronunciation, 0);
    engine.cues().AnnounceKey(4);
    engine.cues().AnnounceKey(6);
    EXPECT_TRUE(host.sounds.isEmpty());
    EXPECT_TRUE(host.spoken.isEmpty());

    // Setting 1 plays files only: key 4 has one, while "six" names none and is not spoken instead.
    settings.SetParamInt(Setting::KeyPronunciation, 1);
    engine.cues().AnnounceKey(4);
    engine.cues().AnnounceKey(6); // no such file
    EXPECT_EQ(host.sounds, QStringList{wav});

    // Setting 2 speaks with 200 for both volume and rate, ignoring the stored 70 and -3, which
    // setting 3 passes on.
    settings.SetParamInt(Setting::KeyPronunciation, 2);
    engine.cues().AnnounceKey(6);
    engine.cues().AnnounceKey(7); // empty line
    settings.SetParamInt(Setting::KeyPronunciation, 3);
    engine.cues().AnnounceKey(6);
    EXPECT_EQ(host.spoken, (QStringList{"six|200|200", "six|70|-3"}));

    // Indexes outside the keys add no speech, though setting 3 is still on.
    engine.cues().AnnounceKey(-1);
    engine.cues().AnnounceKey(70);
    EXPECT_EQ(host.spoken.size(), 2);
}

} // namespace
