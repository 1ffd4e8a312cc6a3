#include "KeyboardKnowledge.h"
#include "RateRun.h"
#include "SimulatedUser.h"

#include "fakes/FakeClock.h"
#include "session/KeyboardSession.h"
#include "settings/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kScanKeys = QStringLiteral(CLAVIMO_SOURCE_DIR "/data/keyboards/Keys-Scan-En.txt");

// A user without noise or stray presses: every press lands where it is aimed.
constexpr UserProfile kSteadyUser{"steady", 300, 0, 0, 100, 500, 400, 0};

struct Rig {
    explicit Rig(const char *mode)
    {
        settings.SetParamStr(Setting::KeyDefinitionFile, kScanKeys);
        settings.SetParamStr(Setting::SelectorMode, QString::fromLatin1(mode));
        settings.SetParamInt(Setting::CapitalAfterSentenceEnd, 0); // the user types what the keys show
        session.rebuild();
        knowledge.learn(session);
        session.rebuild();
    }
    TypingOutcome type(const UserProfile &user, const QString &text, quint64 seed = 1)
    {
        SimulatedUser simulated({session, clock, knowledge, user, false, seed});
        return simulated.type(text, 3600 * 1000);
    }

    QTemporaryDir folder;
    SettingsStore settings;
    FakeClock clock;
    KeyboardSession session{settings, clock, folder.path()};
    KeyboardKnowledge knowledge;
};

// Row/cell scanning at the default timing: a row (and then a key) is offered after the first,
// longer period and every period after it; the press starts a reaction time into the offer and
// lasts the selection time plus the hold margin. Nothing else costs time.
TEST(SimulatedUserTest, AtZeroNoiseARowCellTargetCostsExactlyTheEngineSteps)
{
    struct Case {
        const char *text;
        int col, row;
    };
    const Case cases[] = {{" ", 0, 0}, {"E", 3, 0}, {"O", 1, 1}, {"T", 0, 1}, {"U", 0, 4}, {"Y", 1, 4}, {"N", 5, 0}};
    for (const Case &c : cases) {
        Rig rig("1");
        const qint64 period = 800, firstPeriod = 800 + 100, hold = 2000 + 100, reaction = 300;
        const auto offeredAfter = [&](int steps) { return steps == 0 ? 0 : firstPeriod + (steps - 1) * period; };
        const qint64 expected = offeredAfter(c.row) + reaction + hold + offeredAfter(c.col) + reaction + hold;

        const TypingOutcome outcome = rig.type(kSteadyUser, QString::fromLatin1(c.text));

        ASSERT_TRUE(outcome.reached) << c.text << ": " << outcome.failure.toStdString();
        EXPECT_EQ(rig.knowledge.cellOf(rig.knowledge.keyTyping(QLatin1Char(c.text[0]))), QPoint(c.col, c.row));
        EXPECT_EQ(outcome.elapsedMs, expected) << c.text;
        EXPECT_EQ(outcome.presses, 2) << c.text;
        EXPECT_EQ(outcome.selections, 1) << c.text;
    }
}

// A wide spread of press times: some presses start in the step after the one aimed at, which
// in list scanning types the key after the target; the user sees it, aims at BKSP (which it may
// miss too), and keeps correcting until the text is right.
TEST(SimulatedUserTest, MistimedPressesAreCorrectedAndTheTextComesOutExact)
{
    Rig rig("2");
    constexpr UserProfile lateUser{"late", 500, 250, 0, 100, 500, 400, 0};
    const QString target = QStringLiteral("ten ants");

    const TypingOutcome outcome = rig.type(lateUser, target, 3);

    ASSERT_TRUE(outcome.reached) << outcome.failure.toStdString();
    EXPECT_GT(outcome.errorsMade, 0);
    EXPECT_GT(outcome.selections, target.size()) << "each error costs a wrong key and a BKSP";
    EXPECT_EQ(outcome.errorsLeft, 0);
    EXPECT_EQ(rig.session.output().text(), target);
}

TEST(SimulatedUserTest, TheSameSeedGivesTheSameFiguresAndAnotherSeedOthers)
{
    RateRequest request;
    request.keyFile = kScanKeys;
    request.modeCode = QStringLiteral("1");
    request.user = userProfile(QStringLiteral("novice"));
    request.text = QStringLiteral("She sells sea shells by the sea shore.");
    request.dataFolder = QStringLiteral(CLAVIMO_SOURCE_DIR "/data/vocabularies");
    request.seed = 11;

    const RateResult first = measureRate(request);
    const RateResult again = measureRate(request);
    request.seed = 12;
    const RateResult other = measureRate(request);

    ASSERT_TRUE(first.reached) << first.failure.toStdString();
    EXPECT_EQ(first.seconds, again.seconds);
    EXPECT_EQ(first.presses, again.presses);
    EXPECT_EQ(first.selections, again.selections);
    EXPECT_EQ(first.errorsMade, again.errorsMade);
    EXPECT_NE(first.seconds, other.seconds);
}

// Every selector mode, with a user who makes every kind of error, reaches the exact text.
TEST(SimulatedUserTest, EveryModeReachesTheExactText)
{
    for (const char *mode : {"0", "0A", "0B", "1", "1B", "2", "2B", "3", "4", "5", "6"}) {
        RateRequest request;
        request.keyFile = kScanKeys;
        request.modeCode = QString::fromLatin1(mode);
        request.user = userProfile(QStringLiteral("novice"));
        request.text = QStringLiteral("Go on, dear; it is late.\n\nAnd cold!");
        request.dataFolder = QStringLiteral(CLAVIMO_SOURCE_DIR "/data/vocabularies");
        request.suggestions = true;

        const RateResult result = measureRate(request);

        EXPECT_TRUE(result.reached) << mode << ": " << result.failure.toStdString();
        EXPECT_EQ(result.errorsLeft, 0) << mode;
        EXPECT_EQ(result.characters, 34) << mode << ": \"GO ON, DEAR; IT IS LATE. AND COLD!\"";
        EXPECT_GT(result.seconds, 0) << mode;
    }
}

// A gaze user whose look lands on the wrong key now and then, the caret-moving keys among them:
// while it puts the caret right its eyes are off the keys, so that key is not carried out again
// every dwell until the text can never be caught up with.
TEST(SimulatedUserTest, AGazeUserPuttingTheCaretRightLooksAwayFromTheKeys)
{
    static constexpr UserProfile wildAim{"wild aim", 350, 80, 0, 150, 500, 400, 45};
    RateRequest request;
    request.keyFile = QStringLiteral(CLAVIMO_SOURCE_DIR "/data/keyboards/Keys-Qwerty-En.txt");
    request.modeCode = QStringLiteral("5");
    request.user = &wildAim;
    // Letters of the row just above the arrow keys, HOME and END.
    request.text = QStringLiteral("vb nm bn mv cv bn mn vb nm bc");
    request.dataFolder = QStringLiteral(CLAVIMO_SOURCE_DIR "/data/vocabularies");
    request.gazeAssist = QStringLiteral("off");
    int repairs = 0;
    for (quint64 seed = 1; seed <= 6; ++seed) {
        request.seed = seed;
        const RateResult result = typeWithTiming(request, {0, 300, 4000}, 20 * 60 * 1000);
        EXPECT_TRUE(result.reached) << "seed " << seed << ": " << result.failure.toStdString();
        EXPECT_EQ(result.errorsLeft, 0) << "seed " << seed;
        repairs += result.caretRepairs;
    }
    EXPECT_GT(repairs, 0) << "no caret-moving key was ever chosen by mistake: the case is not shown";
}

TEST(SimulatedUserTest, TextIsNormalisedToTheKeyboardAndUnknownCharactersCounted)
{
    Rig rig("1");
    int skipped = -1;
    EXPECT_EQ(rig.knowledge.normalise(QStringLiteral("  Hi\tthere,\n\n«you»  "), &skipped), "hi there, you");
    EXPECT_EQ(skipped, 2);
    EXPECT_GE(rig.knowledge.backspaceKey(), 0);
    EXPECT_EQ(rig.knowledge.quickPickKey(), -1) << "suggestion keys took QUICK's place";
    EXPECT_EQ(rig.knowledge.suggestionKeys().size(), 3);
    EXPECT_GE(rig.knowledge.undoKey(), 0);
}

} // namespace
