// Proves that the cues really sound: plays them through the sound player and records the
// monitor of the test server's null sink.
#include "platform/CanberraSoundPlayer.h"

#include "QtPrinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

constexpr int kRate = 8000;

bool soundServerRunning()
{
    return QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("info")}) == 0;
}

// Records the default sink's monitor around action; returns mono 16-bit samples from the
// moment the action started.
template <typename Action>
QVector<qint16> record(Action action, int millisecondsAfter)
{
    QProcess recorder;
    recorder.start(QStringLiteral("parec"), {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                                             QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                                             QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=10")});
    // Wait until the recording stream delivers data, so the cue cannot fall before it.
    QByteArray bytes;
    for (int i = 0; i < 100 && bytes.size() < kRate / 5; ++i) {
        recorder.waitForReadyRead(100);
        bytes += recorder.readAllStandardOutput();
    }
    const qsizetype mark = bytes.size() - (bytes.size() % 2);
    action();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < millisecondsAfter) {
        recorder.waitForReadyRead(50);
        bytes += recorder.readAllStandardOutput();
    }
    recorder.terminate();
    recorder.waitForFinished();
    bytes += recorder.readAllStandardOutput();
    QVector<qint16> samples((bytes.size() - mark) / 2);
    memcpy(samples.data(), bytes.constData() + mark, size_t(samples.size()) * 2);
    return samples;
}

int loudSamples(const QVector<qint16> &samples)
{
    int count = 0;
    for (qint16 s : samples)
        if (std::abs(int(s)) > 1000)
            ++count;
    return count;
}

TEST(SoundCue, SelectAndRejectCuesSoundToTheirFullLength)
{
    if (!soundServerRunning())
        GTEST_SKIP() << "no sound server (scripts/start-test-audio.sh starts one)";
    CanberraSoundPlayer player;
    for (const char *file : {"Clavimo_select.wav", "Clavimo_reject.wav"}) {
        const QVector<qint16> samples = record([&] { EXPECT_TRUE(player.play(SoundPlayer::Purpose::Select, QString::fromLatin1(file))); }, 800);
        // 130-140 ms cues: at least 60 ms worth of clearly audible samples, and they end.
        const int loud = loudSamples(samples);
        int onset = 0;
        while (onset < samples.size() && std::abs(int(samples[onset])) <= 1000)
            ++onset;
        std::fprintf(stderr, "%s: onset %d ms, %d ms audible\n", file, onset * 1000 / kRate, loud * 1000 / kRate);
        EXPECT_GT(loud, kRate * 60 / 1000) << file;
        EXPECT_LT(loud, kRate * 300 / 1000) << file;
    }
}

TEST(SoundCue, MissingFileIsSilent)
{
    CanberraSoundPlayer player;
    EXPECT_FALSE(player.play(SoundPlayer::Purpose::Select, QStringLiteral("no-such-cue.wav")));
    EXPECT_FALSE(player.play(SoundPlayer::Purpose::Reject, QStringLiteral("   ")));
}

TEST(SoundCue, NoSoundServerNeverHangs)
{
    // A server address nobody listens on: playing must return at once instead of blocking.
    const QByteArray previous = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/clavimo/native");
    QElapsedTimer timer;
    timer.start();
    {
        CanberraSoundPlayer player;
        player.play(SoundPlayer::Purpose::Select, QStringLiteral("Clavimo_select.wav"));
    }
    qputenv("PULSE_SERVER", previous);
    // Generous bound: this guards against an indefinite wait, not a timing goal.
    EXPECT_LT(timer.elapsed(), 20000);
}

} // namespace
