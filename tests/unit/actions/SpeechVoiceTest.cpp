// The voice over scripted outputs: which volume, rate and language reach the output, the
// order and cutting off of requests, the bounded wait of a synchronous request, the fallback.
#include "actions/SpeechVoice.h"
#include "fakes/ScriptedSpeechOutput.h"
#include "platform/SpeechScales.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <QElapsedTimer>

#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace {

using Behaviour = ScriptedSpeechOutput::Behaviour;
using Script = ScriptedSpeechOutput::Script;

// Each test scripts the two outputs first and then starts the voice, so that the worker meets the
// intended behaviour when it opens them.
struct VoiceFixture : ::testing::Test {
    SettingsStore settings;
    // Shared with the output made in make(), so a test can still change and read the script after
    // the voice has taken the output over.
    std::shared_ptr<Script> server = std::make_shared<Script>();
    std::shared_ptr<Script> embedded = std::make_shared<Script>();
    // Declared last and so destroyed first, while the settings and scripts it works with still
    // exist.
    std::unique_ptr<SpeechVoice> voice;

    // The voice as the program makes it at start-up, its worker not started yet.
    void make(SpeechVoice::Timing timing = {})
    {
        SpeechOutputs outputs;
        // The order is the preference: the server is tried first and the embedded output is the
        // fallback.
        outputs.push_back(std::make_unique<ScriptedSpeechOutput>(server));
        outputs.push_back(std::make_unique<ScriptedSpeechOutput>(embedded));
        voice = std::make_unique<SpeechVoice>(settings, std::move(outputs), timing);
    }
    // ...and once the first picture is on screen.
    void start(SpeechVoice::Timing timing = {})
    {
        make(timing);
        voice->start();
    }

    bool waitUntil(SpeechVoice::Availability wanted)
    {
        // Polls every 2 ms for at most 10 s. The state is read once more at the end, so one
        // reached just at the limit still counts.
        QElapsedTimer timer;
        timer.start();
        while (voice->availability() != wanted && timer.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return voice->availability() == wanted;
    }
};

QString describe(const SpeechOutput::Voice &voice)
{
    // An unset value becomes "-", which keeps it apart from a real 0: "0 10 en" is volume 0, "- 10
    // en" would be no volume set.
    const auto value = [](const std::optional<int> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    return QStringLiteral("%1 %2 %3")
        .arg(value(voice.volume), value(voice.rate), voice.language.isEmpty() ? QStringLiteral("-") : voice.language);
}

TEST(SpeechScales, CommandScalesMapOntoTheBackEnds)
{
    // Volume 0 to 100 becomes 2v - 100 for the dispatcher and 2v for espeak: 25 gives -50 and 50.
    struct Case {
        int value;
        int dispatcherVolume, espeakVolume;
    } volumes[] = {{0, -100, 0}, {50, 0, 100}, {100, 100, 200}, {25, -50, 50}};
    for (const Case &c : volumes) {
        EXPECT_EQ(SpeechScale::dispatcherVolume(c.value), c.dispatcherVolume) << c.value;
        EXPECT_EQ(SpeechScale::espeakVolume(c.value), c.espeakVolume) << c.value;
    }
    // The dispatcher rate is ten times the value. The espeak rate has a bend at 0: it climbs 9 per
    // step from 80 to 170, then 27.9 per step up to 449. The value 5 gives 170 + 139.5 = 309.5,
    // and the fraction is dropped.
    struct RateCase {
        int value;
        int dispatcherRate, espeakRate;
    } rates[] = {{-10, -100, 80}, {-5, -50, 125}, {0, 0, 170}, {5, 50, 309}, {10, 100, 449}};
    for (const RateCase &c : rates) {
        EXPECT_EQ(SpeechScale::dispatcherRate(c.value), c.dispatcherRate) << c.value;
        EXPECT_EQ(SpeechScale::espeakRate(c.value), c.espeakRate) << c.value;
    }
}

// Names match exactly, case included: "Eng" gives "en" but "eng" gives nothing. An empty code
// means that no language is set on the voice.
TEST(SpeechVoiceStatic, LanguageOfTheLanguageSetting)
{
    const char *cases[][2] = {{"Eng", "en"}, {"Rus", "ru"},          {"Fre", "fr"},
                              {"eng", ""},   {"LanguageDe.lng", ""}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(SpeechVoice::languageCode(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
}

TEST(SpeechVoiceStatic, SynchronousWaitGrowsWithTheText)
{
    // With the default timing the wait is 2000 ms plus 80 ms per character, at most an hour:
    // "Hello world" has 11 characters and gets 2880 ms, while 100000 characters would need 8002000
    // ms and are held to 3600000.
    const SpeechVoice::Timing timing;
    EXPECT_EQ(SpeechVoice::syncWaitMs(QString(), timing), 2000);
    EXPECT_EQ(SpeechVoice::syncWaitMs(QStringLiteral("Hello world"), timing), 2000 + 11 * 80);
    EXPECT_EQ(SpeechVoice::syncWaitMs(QString(100000, QLatin1Char('a')), timing), 3600 * 1000);
}

// Asynchronous requests share one voice that keeps what in-range values set; a synchronous
// request speaks with a fresh voice and leaves the shared one at the defaults.
TEST_F(VoiceFixture, VolumeAndRateOnlyInsideTheirRangesAndKeptByTheSharedVoice)
{
    settings.SetParamStr(Setting::Language, QStringLiteral("Eng"));
    start();
    // The value 200 lies outside both ranges and so stands for "not given". After 100 and -10 are
    // set, the near misses 101, 11, -1 and -11 change nothing. The synchronous 30 and 5 do not
    // reach the shared voice: the next request, with only a rate of -3, speaks as "- -3 en".
    struct Step {
        bool sync;
        int volume, rate;
        const char *voice;
    } steps[] = {
        {false, 200, 200, "- - en"},    {false, 100, -10, "100 -10 en"}, {false, 200, 200, "100 -10 en"},
        {false, 101, 11, "100 -10 en"}, {false, -1, -11, "100 -10 en"},  {false, 0, 10, "0 10 en"},
        {true, 200, 200, "- - en"},     {false, 200, 200, "- - en"},     {true, 30, 5, "30 5 en"},
        {false, 200, -3, "- -3 en"},    {true, 200, 200, "- - en"},      {false, 200, 200, "- - en"},
    };
    size_t n = 0;
    for (const Step &step : steps) {
        const QString text = QStringLiteral("step %1").arg(++n);
        EXPECT_TRUE(step.sync ? voice->SpeakSync(text, step.volume, step.rate)
                              : voice->SpeakAsync(text, step.volume, step.rate));
        // Each step has to end before the next, since a new asynchronous request would cut it off.
        // The assertion also guards the index n - 1 below.
        ASSERT_TRUE(server->waitFor(n, QStringLiteral("ended"))) << text.toStdString();
        EXPECT_EQ(describe(server->said()[n - 1].voice), QString::fromLatin1(step.voice)) << text.toStdString();
        EXPECT_EQ(server->said()[n - 1].text, text);
    }
    EXPECT_TRUE(embedded->said().empty());
}

TEST_F(VoiceFixture, LanguageFollowsTheSettingAtEachRequest)
{
    start();
    // "Ger" has no code here and must speak with no language at all, not with the "fr" left from
    // the request before it.
    const char *cases[][2] = {{"Rus", "- - ru"}, {"Fre", "- - fr"}, {"Ger", "- - -"}, {"Eng", "- - en"}};
    size_t n = 0;
    for (const auto &c : cases) {
        settings.SetParamStr(Setting::Language, QString::fromLatin1(c[0]));
        voice->SpeakAsync(QStringLiteral("x"), 200, 200);
        ASSERT_TRUE(server->waitFor(++n, QStringLiteral("ended")));
        EXPECT_EQ(describe(server->said()[n - 1].voice), QString::fromLatin1(c[1])) << c[0];
    }
}

TEST_F(VoiceFixture, EmptyTextIsRefusedAndCreatesNoSharedVoice)
{
    start();
    // The 40 and 3 are valid values, so they would show up in the next request if a refused one
    // had touched the shared voice.
    EXPECT_FALSE(voice->SpeakAsync(QString(), 40, 3));
    EXPECT_FALSE(voice->SpeakSync(QString(), 40, 3));
    EXPECT_TRUE(voice->SpeakAsync(QStringLiteral("after"), 200, 200));
    ASSERT_TRUE(server->waitFor(1, QStringLiteral("ended")));
    ASSERT_EQ(server->said().size(), 1u);
    EXPECT_EQ(describe(server->said()[0].voice), QStringLiteral("- - en")); // the default language setting is "Eng"
}

TEST_F(VoiceFixture, AnAsynchronousRequestCutsOffTheSpeechStillGoingOn)
{
    server->set(true, Behaviour::SpeakUntilEnded);
    start();
    EXPECT_TRUE(voice->SpeakAsync(QStringLiteral("first long sentence"), 200, 200));
    // Waits until the first sentence has begun; only speech that is under way can be recorded as
    // interrupted.
    ASSERT_TRUE(server->waitFor(1, QString()));
    EXPECT_TRUE(voice->SpeakAsync(QStringLiteral("second"), 200, 200));
    ASSERT_TRUE(server->waitFor(2));
    // Given only after the second request has begun, so that it ends that one and not the first.
    server->end();
    ASSERT_TRUE(server->waitFor(2, QStringLiteral("ended")));
    EXPECT_EQ(server->outcomes(), (QStringList{"first long sentence:interrupted", "second:ended"}));
}

TEST_F(VoiceFixture, ASynchronousRequestReturnsWhenTheSpeechHasEnded)
{
    server->set(true, Behaviour::SpeakUntilEnded);
    start();
    // SpeakSync blocks this thread until the speech ends, so the end has to come from another one.
    std::thread listener([this] {
        if (server->waitFor(1))
            server->end();
    });
    EXPECT_TRUE(voice->SpeakSync(QStringLiteral("spoken to the end"), 200, 200));
    // A thread must be joined before it is destroyed, or the program is terminated.
    listener.join();
    EXPECT_EQ(server->outcomes(), QStringList{"spoken to the end:ended"});
}

TEST_F(VoiceFixture, ASynchronousRequestStopsWaitingAtItsBoundAndTheSpeechGoesOn)
{
    server->set(true, Behaviour::SpeakUntilEnded);
    // A short bound: 50 ms plus 1 ms for each of the 23 characters makes 73 ms.
    start(SpeechVoice::Timing{50, 1, 5000});
    // False here means that the end was not seen, not that nothing was spoken: the speech runs on
    // and later ends normally.
    EXPECT_FALSE(voice->SpeakSync(QStringLiteral("a voice that never ends"), 200, 200));
    ASSERT_TRUE(server->waitFor(1));
    EXPECT_EQ(server->outcomes(), QStringList{"a voice that never ends:"}); // still speaking
    server->end();
    EXPECT_TRUE(server->waitFor(1, QStringLiteral("ended")));
}

// A termination signal during a synchronous request: the wait ends at once, not at its bound
// of minutes, and the speech is cut off; later requests do not wait at all.
TEST_F(VoiceFixture, GivingUpEndsTheWaitOfASynchronousRequestAndItsSpeech)
{
    server->set(true, Behaviour::SpeakUntilEnded);
    // The bound would be 600000 + 16 * 1000 = 616000 ms, over ten minutes, so a prompt return can
    // only come from giving up.
    start(SpeechVoice::Timing{600000, 1000, 5000});
    // Atomic because one thread sets it while the waiting side reads it.
    std::atomic_bool terminating{false};
    voice->setGiveUpWaiting([&] { return bool(terminating); });
    std::thread signal([&] {
        if (server->waitFor(1))
            terminating = true;
    });
    EXPECT_FALSE(voice->SpeakSync(QStringLiteral("a very long text"), 200, 200));
    signal.join();
    // The interruption is waited for because the output may record it only after SpeakSync has
    // returned.
    EXPECT_TRUE(server->waitFor(1, QStringLiteral("interrupted")));
    EXPECT_FALSE(voice->SpeakSync(QStringLiteral("not even started"), 200, 200));
    // One entry only: the second text was refused without reaching the output.
    EXPECT_EQ(server->outcomes(), QStringList{"a very long text:interrupted"});
}

// Nothing opens before the start; then the preferred output that opens, and the embedded one
// only when the server cannot be reached.
TEST_F(VoiceFixture, TheOutputsOpenOnlyOnceTheVoiceIsStartedAndOnlyAsFarAsNeeded)
{
    const auto opened = [](Script &script) {
        // The voice opens its outputs on its worker thread, so the count is read under the
        // script's lock.
        std::lock_guard lock(script.mutex);
        return script.opened;
    };
    for (const bool serverOpens : {true, false}) {
        // New scripts for each round let the counts start at 0; make() then replaces the voice of
        // the round before.
        server = std::make_shared<Script>();
        embedded = std::make_shared<Script>();
        server->set(serverOpens, Behaviour::EndAtOnce);
        make();
        // Time for a worker that opened too early to show itself; without the pause the zero
        // counts would prove little.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(opened(*server), 0);
        EXPECT_EQ(opened(*embedded), 0);
        EXPECT_EQ(voice->availability(), SpeechVoice::Availability::Opening);
        voice->start();
        ASSERT_TRUE(waitUntil(SpeechVoice::Availability::Speaking));
        // Only a successful opening counts: a server that cannot be reached stays at 0.
        EXPECT_EQ(opened(*server), serverOpens ? 1 : 0);
        EXPECT_EQ(opened(*embedded), serverOpens ? 0 : 1);
    }
}

// A request that comes before the voice is started (a key selected at once) starts it and is
// spoken, asynchronous or synchronous.
TEST_F(VoiceFixture, ARequestBeforeTheStartIsSpokenNotLost)
{
    for (const bool synchronous : {false, true}) {
        // A new script, so that the wait below cannot be satisfied by the speech of the round
        // before.
        server = std::make_shared<Script>();
        make();
        const QString text = synchronous ? QStringLiteral("early sync") : QStringLiteral("early async");
        EXPECT_TRUE(synchronous ? voice->SpeakSync(text, 200, 200) : voice->SpeakAsync(text, 200, 200));
        ASSERT_TRUE(server->waitFor(1, QStringLiteral("ended"))) << text.toStdString();
        EXPECT_EQ(server->outcomes(), QStringList{text + QStringLiteral(":ended")});
    }
}

TEST_F(VoiceFixture, TheEmbeddedOutputSpeaksWhenTheServerCannotBeReached)
{
    server->set(false, Behaviour::EndAtOnce);
    start();
    EXPECT_TRUE(voice->SpeakAsync(QStringLiteral("fallback"), 70, 2));
    ASSERT_TRUE(embedded->waitFor(1, QStringLiteral("ended")));
    EXPECT_TRUE(server->said().empty());
    // Volume, rate and language arrive at the fallback just as the server would have received
    // them.
    EXPECT_EQ(describe(embedded->said()[0].voice), QStringLiteral("70 2 en"));
}

TEST_F(VoiceFixture, AServerThatBreaksHandsTheSameTextToTheEmbeddedOutput)
{
    server->set(true, Behaviour::Fail);
    start();
    // True although the server failed: the request counts as spoken once the embedded output has
    // finished it.
    EXPECT_TRUE(voice->SpeakSync(QStringLiteral("still heard"), 200, 200));
    EXPECT_EQ(server->outcomes(), QStringList{"still heard:failed"});
    EXPECT_EQ(embedded->outcomes(), QStringList{"still heard:ended"});
    EXPECT_GE(server->closed, 1);
}

TEST_F(VoiceFixture, WithNoOutputEveryRequestIsRefusedAtOnceUntilOneAppears)
{
    server->set(false, Behaviour::EndAtOnce);
    embedded->set(false, Behaviour::EndAtOnce);
    start(SpeechVoice::Timing{60000, 1000, 0});
    // Refusal starts only in this state. While the outputs are still opening, a request is
    // accepted and kept.
    ASSERT_TRUE(waitUntil(SpeechVoice::Availability::Silent));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(voice->SpeakAsync(QStringLiteral("nobody"), 200, 200));
    EXPECT_FALSE(voice->SpeakSync(QStringLiteral("hears this"), 200, 200));
    // Far below the 60 s bound of a synchronous request: nothing waited.
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_TRUE(server->said().empty());
    EXPECT_TRUE(embedded->said().empty());

    // A server that starts later is used once the voice has looked again.
    server->set(true, Behaviour::EndAtOnce);
    // The result is left unchecked, because this request may still be refused; its use is to make
    // the voice look for an output again.
    voice->SpeakAsync(QStringLiteral("look again"), 200, 200);
    ASSERT_TRUE(waitUntil(SpeechVoice::Availability::Speaking));
    EXPECT_TRUE(voice->SpeakAsync(QStringLiteral("heard"), 200, 200));
    ASSERT_TRUE(server->waitFor(1, QStringLiteral("ended")));
    // "look again" is missing here: it set off the new search but was not kept to be spoken later.
    EXPECT_EQ(server->outcomes(), QStringList{"heard:ended"});
}

} // namespace
