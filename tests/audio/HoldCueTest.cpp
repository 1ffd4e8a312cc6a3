// A switch held past the selection threshold in row/cell scanning sounds the select cue at
// the threshold: the real engine on the real clock and the real sound player.
#include "MonitorRecorder.h"

#include "fakes/FakeSelectionHost.h"

#include "keyboard/KeyboardModel.h"
#include "platform/x11/CanberraSoundPlayer.h"
#include "core/Clock.h"
#include "selection/SelectionEngine.h"
#include "settings/SettingsStore.h"

#include <QThread>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using namespace audio;

// Calls the fake first, so the test can check which cue was asked for in sounds, then plays the
// same cue for the monitor recording.
class SoundingHost : public FakeSelectionHost
{
public:
    CanberraSoundPlayer player;
    void playSoundFile(SoundPlayer::Purpose purpose, const QString &path) override
    {
        FakeSelectionHost::playSoundFile(purpose, path);
        player.play(purpose, path);
    }
};

TEST(HoldCue, SelectCueSoundsAtTheSelectionThreshold)
{
    if (!soundServerRunning())
        GTEST_SKIP() << "no sound server (scripts/start-test-audio.sh starts one)";
    SettingsStore settings;
    SystemClock clock;
    SoundingHost host;
    KeyboardModel model;
    // Fills 10 columns by 7 rows: key 23 lands in column 3, row 2.
    for (int i = 0; i < 70; ++i) {
        model.keyLabels.append(QStringLiteral("K%1").arg(i));
        model.keyActions.append(QString());
        model.cell(i % 10, i / 10).KeyIndex = i;
    }
    SelectionEngine engine({host, host, host, host}, settings, clock, model);
    engine.applySettings();
    engine.applySwitchKeys();
    // The stored mode takes effect through restoreMode, so it is set first; the assertion stops
    // the test if the engine ends up in another mode.
    settings.SetParamStr(Setting::SelectorMode, QStringLiteral("1"));
    engine.restoreMode();
    ASSERT_EQ(engine.mode(), SelectorMode::RowCellScan);

    const int threshold = settings.GetParamInt(Setting::MinHoldTime); // 2000 ms
    const QVector<qint16> samples = record(
        [&] {
            engine.keyDown(32);
            QElapsedTimer held;
            held.start();
            // Ticks by hand, as no event loop runs here. Holding 500 ms past the threshold puts
            // the cue before the key-up, so the release cannot be what triggered it.
            while (held.elapsed() < threshold + 500) {
                engine.onEngineTick(); // the 10 ms engine tick
                QThread::msleep(10);
            }
            engine.keyUp(32);
        },
        600);
    ASSERT_EQ(host.sounds, QStringList{QStringLiteral("Clavimo_select.wav")});
    // Samples to milliseconds: index 16000 at 8000 Hz is 2000 ms. A silent recording gives its
    // full length, about 3100 ms, and fails the upper bound below.
    const int onsetMs = onsetIndex(samples) * 1000 / kRate;
    const int audibleMs = loudSamples(samples) * 1000 / kRate;
    std::fprintf(stderr, "select cue: onset %d ms after the key-down, %d ms audible\n", onsetMs, audibleMs);
    EXPECT_GE(onsetMs, threshold - 50);
    EXPECT_LE(onsetMs, threshold + 50);
    EXPECT_GT(audibleMs, 60); // the whole 130 ms cue, not a clipped start
    EXPECT_LT(audibleMs, 300);
}

} // namespace
