// The clock mode on the engine's fake clock: presses timed against the hands of the keys' clocks.
#include "EngineFixture.h"

#include "selection/modes/ClockMode.h"

namespace {

struct ClockModeTest : EngineFixture {
    const ClockInference &clocks() const { return dynamic_cast<const ClockMode &>(engine.activeMode()).inference(); }
    // A tap of the switch at ms on the monotonic clock.
    void tapAt(qint64 ms)
    {
        clock.now = ms;
        engine.keyDown(kSpace);
        clock.advance(80);
        engine.keyUp(kSpace);
    }
    qint64 noonOf(int key) { return clocks().nextNoon(clocks().targetOfKey(key), clock.now); }
    // Key 5 is very likely; all others share what is left.
    void oneLikelyKey()
    {
        host.priorOfKey = [](int key) { return key == 5 ? 0.9 : 0.1 / 69; };
    }
};

TEST_F(ClockModeTest, OnePressAtALikelyKeysNoonChoosesIt)
{
    oneLikelyKey();
    activate("6");
    EXPECT_EQ(host.log.last(), "Mode 13");
    EXPECT_EQ(settings.GetParamStr(Setting::SelectorMode), "6");
    // The likeliest key passes noon first, after the lead.
    EXPECT_EQ(noonOf(5), clock.now + ClockInference::kLeadMs);
    tapAt(noonOf(5) + 50);
    EXPECT_EQ(host.chosenKeys, QList<int>{5});
    EXPECT_EQ(output.text(), "K5");
}

TEST_F(ClockModeTest, KeysDealtBeforeTheModelWasThereAreDealtAgainByItBeforeTheFirstPress)
{
    const auto priorOf = [this](int key) { return clocks().targets()[size_t(clocks().targetOfKey(key))].prior; };
    activate("6"); // the model still loading: seventy keys alike
    EXPECT_DOUBLE_EQ(priorOf(5), 1.0 / 70);
    oneLikelyKey();
    tick(100);
    EXPECT_DOUBLE_EQ(priorOf(5), 1.0 / 70) << "asked again only every half second";
    tick(400);
    EXPECT_GT(priorOf(5), 0.5);
    EXPECT_EQ(noonOf(5), clock.now + ClockInference::kLeadMs) << "the likeliest key first, after the lead";

    // Once the user has pressed, the choice in progress is theirs: it is not dealt again.
    host.priorOfKey = nullptr;
    host.chosenKeys.clear();
    activate("6");
    tapAt(noonOf(37));
    ASSERT_TRUE(host.chosenKeys.isEmpty());
    oneLikelyKey();
    tick(600);
    EXPECT_DOUBLE_EQ(priorOf(5), 1.0 / 70);
}

TEST_F(ClockModeTest, KeysCloseInPhaseNeedASecondPressAfterTheClocksSpreadAgain)
{
    activate("6"); // seventy keys alike: neighbours pass noon 29 ms apart
    const int key = 37;
    tapAt(noonOf(key));
    EXPECT_TRUE(host.chosenKeys.isEmpty());
    // Each press spreads the keys it left likely far apart; pressing at the key's noon every
    // time narrows the choice down to it within a few presses.
    double before = clocks().posterior(clocks().targetOfKey(key));
    int presses = 1;
    while (host.chosenKeys.isEmpty() && presses < 8) {
        tapAt(noonOf(key));
        ++presses;
        if (host.chosenKeys.isEmpty()) {
            const double now = clocks().posterior(clocks().targetOfKey(key));
            EXPECT_GT(now, before);
            before = now;
        }
    }
    EXPECT_EQ(host.chosenKeys, QList<int>{key});
    EXPECT_LE(presses, 5);
}

TEST_F(ClockModeTest, AStrayPressAloneNeverChoosesAnUnlikelyKey)
{
    oneLikelyKey();
    for (int key : {0, 13, 42, 69}) {
        SCOPED_TRACE(key);
        host.chosenKeys.clear();
        activate("6");
        const qint64 at = noonOf(key);
        // The likely key has up to a third of the turn to itself: a press within it may take it.
        const bool nearTheLikelyKey = std::abs(clocks().offsetSeconds(clocks().targetOfKey(5), at)) < 0.4;
        tapAt(at);
        EXPECT_FALSE(host.chosenKeys.contains(key));
        if (!nearTheLikelyKey) {
            EXPECT_TRUE(host.chosenKeys.isEmpty());
        }
    }
}

TEST_F(ClockModeTest, TheTimingOfAUserWhoPressesLateIsLearnedButNotOfChoicesUndone)
{
    int likely = 5; // the priors are read afresh after every choice
    host.priorOfKey = [&likely](int key) { return key == likely ? 0.99 : 0.01 / 69; };
    activate("6");
    const PressTimingDensity &density = engine.pressDensity();
    EXPECT_LT(density.at(0.15) / density.at(0.0), 1.0);
    // Each choice is learned once the next one is made and kept.
    for (int i = 0; i < 29; ++i)
        tapAt(noonOf(5) + 150);
    likely = 7;
    tapAt(noonOf(5) + 150);
    EXPECT_EQ(density.offsets().size(), 29);
    EXPECT_GT(density.at(0.15) / density.at(0.0), 2.0);
    EXPECT_NEAR(density.offsets().last(), 0.15, 0.001);

    // A choice the user did not want (7), then its backspace: the unwanted choice's press is
    // not learned.
    likely = 5;
    tapAt(noonOf(7) + 150);
    const QList<double> learned = density.offsets();
    ASSERT_EQ(learned.size(), 30);
    model.keyActions[5] = "#Cmd08#";
    tapAt(noonOf(5) + 150);
    EXPECT_EQ(host.chosenKeys.mid(29), (QList<int>{5, 7, 5}));
    EXPECT_EQ(output.text(), QString("K5").repeated(30) + "K7");
    EXPECT_EQ(host.commands, QStringList{"Cmd08"});
    EXPECT_EQ(density.offsets(), learned);
}

TEST_F(ClockModeTest, AUserNotReadyAtTheLeadGetsALongerOneAfterEachChoiceAndAReadyUserTheShortOne)
{
    oneLikelyKey();
    activate("6");
    const qint64 period = clocks().periodMs();
    // From the choice, made at the key-down 80 ms before the tap's key-up.
    const auto leadAfterChoice = [this] { return noonOf(5) - clock.now + 80; };
    ASSERT_EQ(noonOf(5) - clock.now, ClockInference::kLeadMs);
    // Someone who reads the words offered after each choice lets the first noon go by.
    QList<qint64> leads;
    for (int i = 0; i < 12; ++i) {
        tapAt(noonOf(5) + period);
        leads << leadAfterChoice();
    }
    ASSERT_EQ(host.chosenKeys.size(), 12);
    EXPECT_GT(leads[3], leads[0]);
    EXPECT_GE(leads.last(), ClockInference::kLeadMs + 800);
    EXPECT_LE(leads.last(), ClockInference::kLeadMs + period / 2);
    // Taking the first noon every time brings it back down, never below the shortest lead.
    for (int i = 0; i < 200; ++i)
        tapAt(noonOf(5) + 20);
    EXPECT_EQ(leadAfterChoice(), ClockInference::kLeadMs);
}

TEST_F(ClockModeTest, AUserReadySoonAfterAPressGetsAShorterLeadAfterPressesAndOneWhoIsNotALongerOne)
{
    activate("6"); // seventy keys alike: every choice takes more than one press
    const qint64 period = clocks().periodMs();
    // Presses at the wanted key's noon until it is chosen; the leads after the presses that
    // chose nothing. lateBy: a user who lets the first noon after each of those leads go by.
    const auto choose = [&](int key, qint64 lateBy) {
        QList<int> leads;
        const qsizetype chosen = host.chosenKeys.size();
        tapAt(noonOf(key));
        while (host.chosenKeys.size() == chosen && leads.size() < 10) {
            leads << clocks().leadMs();
            const qint64 noon = noonOf(key);
            tapAt(noon - clock.now <= clocks().leadMs() ? noon + lateBy : noon);
        }
        EXPECT_EQ(host.chosenKeys.value(chosen, -1), key);
        return leads;
    };
    const QList<int> first = choose(37, 0);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.first(), ClockInference::kLeadMs) << "a newcomer gets the lead after a choice";
    QList<int> leads;
    for (int i = 0; i < 30; ++i)
        leads << choose((i * 17) % 70, 0);
    EXPECT_EQ(leads.last(), ClockInference::kPressLeadMs) << "never shorter than the eyes need";
    for (int i = 0; i < 10; ++i)
        leads << choose((i * 23) % 70, period);
    EXPECT_GE(leads.last(), ClockInference::kPressLeadMs + 300);
    EXPECT_LE(leads.last(), ClockInference::kLeadMs + period / 2);
}

TEST_F(ClockModeTest, AKeyThatTakesTextBackIsAsLikelyAsThisUserHasNeededIt)
{
    // Key 5 is the letter wanted, key 6 a backspace given 5 % by the model, which cannot know.
    host.priorOfKey = [](int key) { return key == 5 ? 0.85 : key == 6 ? 0.05 : 0.1 / 68; };
    host.kindOfKey = [](int key) { return key == 6 ? KeyUseShares::Kind::TakeBack : KeyUseShares::Kind::Weighed; };
    const auto priorOf = [this](int key) { return clocks().targets()[size_t(clocks().targetOfKey(key))].prior; };
    activate("6");
    const double newcomer = priorOf(6);
    // Pressed at the key's noon until it is chosen.
    const auto choose = [this](int key) {
        const qsizetype before = host.chosenKeys.size();
        for (int press = 0; press < 6 && host.chosenKeys.size() == before; ++press)
            tapAt(noonOf(key));
        ASSERT_EQ(host.chosenKeys.size(), before + 1);
        ASSERT_EQ(host.chosenKeys.last(), key);
    };
    // A hundred letters without a mistake: the backspace is needed less than the model said.
    for (int choice = 0; choice < 100; ++choice)
        choose(5);
    EXPECT_LT(priorOf(6), newcomer / 2);
    // Now every other choice is taken back: it is needed more than the model said.
    for (int choice = 0; choice < 100; ++choice)
        choose(choice % 2 == 0 ? 5 : 6);
    EXPECT_GT(priorOf(6), newcomer);
}

TEST_F(ClockModeTest, EveryKeyShowsAClockAndTheLikeliestAreFramed)
{
    oneLikelyKey();
    activate("6");
    clock.advance(ClockInference::kLeadMs);
    const CellOverlay likely = engine.overlay(5, 0);
    EXPECT_EQ(likely.clockHandDegrees, 0); // at noon
    EXPECT_TRUE(likely.emphasis);
    int clocks = 0, framed = 0;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 10; ++col) {
            const CellOverlay overlay = engine.overlay(col, row);
            clocks += overlay.clockHandDegrees >= 0;
            framed += overlay.emphasis;
        }
    EXPECT_EQ(clocks, 70);
    EXPECT_EQ(framed, 1); // only the one key clearly likelier than the rest
}

} // namespace
