// Proves that the voice really speaks: the real speech-dispatcher (the private one that
// scripts/start-test-audio.sh starts) and the embedded eSpeak NG through the real sound
// player, recorded from the monitor of the test server's null sink.
#include "MonitorRecorder.h"
#include "SilentSoundServer.h"

#include "actions/SpeechVoice.h"
#include "platform/x11/CanberraSoundPlayer.h"
#include "platform/x11/EspeakOutput.h"
#include "platform/x11/SpeechDispatcherOutput.h"
#include "settings/SettingsStore.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using namespace audio;

// The two lengths are far enough apart for the tests to tell by duration alone which text was
// heard.
const QString kShort = QStringLiteral("Hello.");
const QString kLong =
    QStringLiteral("Good morning. I would like a cup of tea with milk, and then a walk in the garden, please.");

// Checks only that the address names an existing socket file, not that a server answers on it;
// warmUp finds that out.
bool speechServerConfigured()
{
    const QByteArray address = qgetenv("SPEECHD_ADDRESS");
    // 12 is the length of "unix_socket:", so what remains is the bare path.
    return address.startsWith("unix_socket:") && QFileInfo::exists(QString::fromLocal8Bit(address.mid(12)));
}

// Replaces an environment variable for the lifetime of the object.
class ScopedEnvironment
{
public:
    // The old state is read in the initializers, before the body overwrites it. Only the name's
    // pointer is kept, so the name must outlive the object, as a string literal does.
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // A variable that was not set is removed again, since an empty value is not the same as
        // none.
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    // The initializers run in this order, whatever order the constructor lists them in.
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

// Speaks until a request is spoken to its end: a fresh server loads its voices at the first
// request, which can outlast one synchronous bound.
bool warmUp(SpeechVoice &voice)
{
    // Gives up after ten requests, so a voice that cannot speak fails the test instead of looping
    // for ever.
    for (int i = 0; i < 10; ++i)
        if (voice.SpeakSync(QStringLiteral("Ready."), 200, 200))
            return true;
    return false;
}

enum class Back { Dispatcher, Embedded };

// Runs each test once per output, with that output as the voice's only one: a failing output
// cannot be hidden by a fallback to the other.
class Speech : public ::testing::TestWithParam<Back>
{
protected:
    void SetUp() override
    {
        // A skip or a failed assertion in SetUp also keeps the test body from running, so the
        // bodies can use voice unchecked.
        if (!soundServerRunning())
            GTEST_SKIP() << "no sound server (scripts/start-test-audio.sh starts one)";
        if (GetParam() == Back::Dispatcher && !speechServerConfigured())
            GTEST_SKIP() << "no private speech-dispatcher (scripts/start-test-audio.sh starts one)";
        settings.SetParamStr(Setting::Language, QStringLiteral("Eng"));
        SpeechOutputs outputs;
        if (GetParam() == Back::Dispatcher)
            outputs.push_back(std::make_unique<SpeechDispatcherOutput>());
        else
            outputs.push_back(std::make_unique<EspeakOutput>(player));
        voice = std::make_unique<SpeechVoice>(settings, std::move(outputs));
        ASSERT_TRUE(warmUp(*voice));
    }

    // How long the text sounded when spoken alone.
    int spokenMs(const QString &text, int volume = 200, int rate = 200)
    {
        // The time limit grows with the text: "Hello." has 6 characters and gets 2900 ms.
        // Recording normally ends sooner, once the speech is followed by 1200 ms of silence.
        const QVector<qint16> samples = recordUntilQuiet([&] { EXPECT_TRUE(voice->SpeakAsync(text, volume, rate)); },
                                                         2000 + 150 * int(text.size()));
        return audibleSpanMs(samples);
    }

    // Members are destroyed in reverse order, so the voice goes before the player and the settings
    // it was built with. Keep voice last.
    SettingsStore settings;
    CanberraSoundPlayer player;
    std::unique_ptr<SpeechVoice> voice;
};

TEST_P(Speech, ALongerTextSoundsLonger)
{
    const int shortMs = spokenMs(kShort);
    const int longMs = spokenMs(kLong);
    std::fprintf(stderr, "short %d ms, long %d ms\n", shortMs, longMs);
    EXPECT_GT(shortMs, 150);
    EXPECT_GT(longMs, 3 * shortMs);
}

// The two texts are first timed alone, because speech length differs between outputs and the
// limits below are derived from it.
TEST_P(Speech, ASecondRequestCutsOffTheFirst)
{
    const int longMs = spokenMs(kLong);
    const int shortMs = spokenMs(kShort);
    const QVector<qint16> samples = recordUntilQuiet(
        [&] {
            voice->SpeakAsync(kLong, 200, 200);
            // Lets the long text sound for about a second, so the second request arrives in the
            // middle of it.
            QThread::msleep(1000);
            voice->SpeakAsync(kShort, 200, 200);
        },
        2000 + 150 * int(kLong.size()));
    const int bothMs = audibleSpanMs(samples);
    std::fprintf(stderr, "long alone %d ms, short alone %d ms, long cut off by short %d ms\n", longMs, shortMs, bothMs);
    // With 6000 ms for the long text and 500 ms for the short one, the span must lie between 1000
    // and 2500 ms. Queued instead of cut off, the two would take about 6500 ms.
    EXPECT_GT(bothMs, 1000);
    EXPECT_LT(bothMs, longMs - 1000);
    EXPECT_LT(bothMs, 1000 + shortMs + 1000);
}

TEST_P(Speech, TheSlowestRateSpeaksLongerThanTheFastest)
{
    const int slowMs = spokenMs(kLong, 200, -10);
    const int fastMs = spokenMs(kLong, 200, 10);
    std::fprintf(stderr, "rate -10: %d ms, rate 10: %d ms\n", slowMs, fastMs);
    // Asks for a clear difference, not just any: if the fast speech takes 3000 ms, the slow one
    // must take more than 4500 ms.
    EXPECT_GT(slowMs, fastMs * 3 / 2);
}

TEST_P(Speech, ASynchronousRequestReturnsWhenTheSpeechHasEnded)
{
    int returnedMs = 0;
    bool spoken = false;
    // SpeakSync blocks through the speech, so the plain record is enough; its 1500 ms tail would
    // catch words still sounding after the return. The timer starts with the action, which puts
    // returnedMs and the sample times on the same scale.
    const QVector<qint16> samples = record(
        [&] {
            QElapsedTimer timer;
            timer.start();
            spoken = voice->SpeakSync(kLong, 200, 200);
            returnedMs = int(timer.elapsed());
        },
        1500);
    const int heardMs = audibleSpanMs(samples);
    const int lastMs = lastSoundMs(samples);
    std::fprintf(stderr, "heard %d ms, last sound at %d ms, returned at %d ms\n", heardMs, lastMs, returnedMs);
    EXPECT_TRUE(spoken);
    EXPECT_GT(heardMs, 2000);
    // Returned after the last sound (the monitor lags the player by a few tens of ms)...
    EXPECT_GE(returnedMs + 150, lastMs);
    // ...and nothing was spoken after it returned.
    EXPECT_LT(lastMs, returnedMs + 150);
}

// The suffix names the output in the test's name; googletest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Outputs, Speech, ::testing::Values(Back::Dispatcher, Back::Embedded), [](const auto &info) {
    return info.param == Back::Dispatcher ? "SpeechDispatcher" : "Embedded";
});

TEST(SpeechFallback, WithNoSpeechServerTheEmbeddedVoiceSpeaks)
{
    if (!soundServerRunning())
        GTEST_SKIP() << "no sound server (scripts/start-test-audio.sh starts one)";
    // Set before the outputs are built, and restored only after the voice is gone, because locals
    // are destroyed in reverse order.
    ScopedEnvironment noServer("SPEECHD_ADDRESS", "unix_socket:/nonexistent/clavimo/speechd.sock");
    SettingsStore settings;
    CanberraSoundPlayer player;
    SpeechOutputs outputs;
    // The dispatcher comes first in the list, so speech heard here means that the voice went on to
    // the second output.
    outputs.push_back(std::make_unique<SpeechDispatcherOutput>());
    outputs.push_back(std::make_unique<EspeakOutput>(player));
    SpeechVoice voice(settings, std::move(outputs));
    const QVector<qint16> samples = recordUntilQuiet([&] { EXPECT_TRUE(voice.SpeakAsync(kLong, 200, 200)); }, 12000);
    const int heardMs = audibleSpanMs(samples);
    std::fprintf(stderr, "fallback heard %d ms, onset %d ms\n", heardMs, onsetIndex(samples) * 1000 / kRate);
    EXPECT_GT(heardMs, 2000);
}

// Needs no sound server and is never skipped: both addresses point to sockets that do not exist.
TEST(SpeechFallback, WithNoSpeechAtAllRequestsReturnAtOnceAndSilently)
{
    ScopedEnvironment noServer("SPEECHD_ADDRESS", "unix_socket:/nonexistent/clavimo/speechd.sock");
    ScopedEnvironment noSound("PULSE_SERVER", "unix:/nonexistent/clavimo/native");
    SettingsStore settings;
    CanberraSoundPlayer player;
    SpeechOutputs outputs;
    outputs.push_back(std::make_unique<SpeechDispatcherOutput>());
    outputs.push_back(std::make_unique<EspeakOutput>(player));
    SpeechVoice voice(settings, std::move(outputs));
    QElapsedTimer timer;
    timer.start();
    // The first request finds out that nothing can be heard; every later one is refused.
    EXPECT_FALSE(voice.SpeakSync(kLong, 200, 200));
    // Both kinds of request must be refused once the voice has found itself silent.
    EXPECT_FALSE(voice.SpeakAsync(kShort, 200, 200));
    EXPECT_FALSE(voice.SpeakSync(kShort, 200, 200));
    EXPECT_EQ(voice.availability(), SpeechVoice::Availability::Silent);
    // Generous: this guards against waiting out the speech, not a timing goal.
    EXPECT_LT(timer.elapsed(), 5000);
}

// A speech-dispatcher that accepts the connection and never answers: within a second it is
// left behind, and the embedded voice speaks the request, within the synchronous bound.
TEST(SpeechFallback, AServerThatNeverAnswersIsLeftForTheEmbeddedVoice)
{
    if (!soundServerRunning())
        GTEST_SKIP() << "no sound server (scripts/start-test-audio.sh starts one)";
    QTemporaryDir folder;
    SilentSoundServer silent(folder.filePath(QStringLiteral("speechd.sock")).toStdString());
    ASSERT_TRUE(silent.listening());
    // The socket exists and accepts connections, so connecting succeeds and only the missing
    // answer can reveal the fault.
    ScopedEnvironment stalled("SPEECHD_ADDRESS", QByteArray("unix_socket:") + silent.path().c_str());
    SettingsStore settings;
    settings.SetParamStr(Setting::Language, QStringLiteral("Eng"));
    CanberraSoundPlayer player;
    SpeechOutputs outputs;
    outputs.push_back(std::make_unique<SpeechDispatcherOutput>());
    outputs.push_back(std::make_unique<EspeakOutput>(player));
    SpeechVoice voice(settings, std::move(outputs));
    // The second text checks that the voice still speaks after the switch, not just on the request
    // that met the silent server.
    for (const QString &text : {kLong, kShort}) {
        bool spoken = false;
        const QVector<qint16> samples = record([&] { spoken = voice.SpeakSync(text, 200, 200); }, 500);
        const int heardMs = audibleSpanMs(samples);
        std::fprintf(stderr, "silent server, embedded voice: heard %d ms of %d characters\n", heardMs,
                     int(text.size()));
        EXPECT_TRUE(spoken) << text.toStdString();
        // Each text has its own minimum, as the short one never sounds for 2000 ms.
        EXPECT_GT(heardMs, text == kLong ? 2000 : 150);
    }
    // Proves that the dispatcher was really tried; otherwise the embedded voice could have spoken
    // from the start.
    EXPECT_GE(silent.connections(), 1);
}

// A speech-dispatcher that goes away while Clavimo runs: the program goes on (no broken pipe
// ends it) and the embedded voice speaks the next request.
TEST(SpeechFallback, AServerThatStopsHandsOverToTheEmbeddedVoice)
{
    // The test starts a server of its own with the private configuration, so stopping it leaves
    // the shared one running for other tests.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/speech-dispatcher");
    if (!soundServerRunning() || !speechServerConfigured()
        || !QFileInfo::exists(config + QStringLiteral("/speechd.conf")))
        GTEST_SKIP() << "no private sound and speech servers (scripts/start-test-audio.sh starts them)";
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("speechd.sock"));
    // Declared after folder, so the process is gone before the directory with its socket and logs
    // is removed.
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(folder.filePath(QStringLiteral("speechd.txt")));
    // -s keeps the server in the foreground as a child of this process, which lets terminate and
    // waitForFinished below act on the server itself.
    server.start(QStringLiteral("speech-dispatcher"),
                 {"-s", "-t", "0", "-C", config, "-S", socket, "-P", folder.filePath("pid"), "-L", folder.path()});
    ASSERT_TRUE(server.waitForStarted());
    // A started process is not yet listening: waits up to 30 s for its socket to appear.
    for (int i = 0; i < 300 && !QFileInfo::exists(socket); ++i)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(socket));
    ScopedEnvironment ownServer("SPEECHD_ADDRESS", "unix_socket:" + socket.toLocal8Bit());

    SettingsStore settings;
    CanberraSoundPlayer player;
    SpeechOutputs outputs;
    outputs.push_back(std::make_unique<SpeechDispatcherOutput>());
    outputs.push_back(std::make_unique<EspeakOutput>(player));
    SpeechVoice voice(settings, std::move(outputs));
    // Speaks once to the end first, so that loading voices does not use up the second before the
    // server is stopped.
    ASSERT_TRUE(warmUp(voice));

    voice.SpeakAsync(kLong, 200, 200);
    QThread::msleep(1000);
    server.terminate();
    // The next request must meet a server that has really ended, not one still shutting down.
    ASSERT_TRUE(server.waitForFinished(10000));
    QThread::msleep(500);
    const QVector<qint16> samples = recordUntilQuiet([&] { EXPECT_TRUE(voice.SpeakAsync(kLong, 200, 200)); }, 12000);
    const int heardMs = audibleSpanMs(samples);
    std::fprintf(stderr, "after the server stopped: heard %d ms\n", heardMs);
    EXPECT_GT(heardMs, 2000);
}

} // namespace
