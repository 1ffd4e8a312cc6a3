// Proves that the cues really sound: plays them through the sound player and records the
// monitor of the test server's null sink.
#include "platform/x11/CanberraSoundPlayer.h"

#include "MonitorRecorder.h"
#include "QtPrinters.h"
#include "SilentSoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using namespace audio;

TEST(SoundCue, SelectAndRejectCuesSoundToTheirFullLength)
{
    if (!soundServerRunning())
        GTEST_SKIP() << "no sound server (scripts/start-test-audio.sh starts one)";
    CanberraSoundPlayer player;
    for (const char *file : {"Clavimo_select.wav", "Clavimo_reject.wav"}) {
        const QVector<qint16> samples =
            record([&] { EXPECT_TRUE(player.play(SoundPlayer::Purpose::Select, QString::fromLatin1(file))); }, 800);
        // 130-140 ms cues: at least 60 ms worth of clearly audible samples, and they end.
        const int loud = loudSamples(samples);
        const int onset = onsetIndex(samples);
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

TEST(SoundCue, ServerThatNeverAnswersNeverHoldsUpTheCaller)
{
    // A server that accepts the connection and then stays silent: the library waits for it
    // for many seconds. The caller (the GUI thread) must go on at once, cue after cue.
    QTemporaryDir dir;
    SilentSoundServer server(dir.filePath("native").toStdString());
    ASSERT_TRUE(server.listening());
    const QByteArray previous = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + QByteArray::fromStdString(server.path()));
    int played = 0;
    {
        CanberraSoundPlayer player;
        QElapsedTimer window;
        window.start();
        // Counted within a window of 3 s: a blocking player manages one cue in it.
        while (window.elapsed() < 3000) {
            player.play(SoundPlayer::Purpose::Select, QStringLiteral("Clavimo_select.wav"));
            ++played;
            QThread::msleep(50);
        }
    }
    qputenv("PULSE_SERVER", previous);
    EXPECT_GE(server.connections(), 1) << "the player never reached the silent server";
    EXPECT_GE(played, 30);
}

} // namespace
