// The shares of the keys the language model cannot weigh, learned from how often they are chosen.
#include "selection/KeyUseShares.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {
using Kind = KeyUseShares::Kind;

// Two letters, a backspace and an undo, two commands and a cell that is not a target; the
// priors give the take-back keys 5 % and the commands 3 % of the whole.
const QList<Kind> kKinds{Kind::Weighed, Kind::Weighed, Kind::TakeBack, Kind::TakeBack,
                         Kind::Command, Kind::Command, Kind::Weighed};
const QList<double> kPriors{0.552, 0.368, 0.025, 0.025, 0.015, 0.015, 0.0};

double shareOf(const QList<double> &priors, Kind kind)
{
    double total = 0, share = 0;
    for (qsizetype i = 0; i < priors.size(); ++i) {
        total += priors[i];
        share += kKinds[i] == kind ? priors[i] : 0.0;
    }
    return share / total;
}

void choose(KeyUseShares &shares, Kind kind, int times)
{
    for (int i = 0; i < times; ++i)
        shares.noteChoice(kind);
}
} // namespace

TEST(KeyUseShares, ANewcomerGetsThePriorsAsTheyCame)
{
    const QList<double> priors = KeyUseShares().reweigh(kKinds, kPriors);
    for (qsizetype i = 0; i < priors.size(); ++i)
        EXPECT_NEAR(priors[i], kPriors[i], 1e-12) << i;
}

TEST(KeyUseShares, TheSharesFollowTheUsersChoicesDownToAFloorAndUp)
{
    struct Case {
        const char *user;
        int letters, takeBacks, commands;
        double takeBackShare, commandShare;
    };
    const Case cases[] = {
        // 1,000 choices without a mistake or a command: down to the floors, not to nothing.
        {"never errs", 1000, 0, 0, KeyUseShares::kLeastTakeBack, KeyUseShares::kLeastCommand},
        // One take-back in 25 and a command in 10, seen over 1,000 choices.
        {"errs often, speaks after each sentence", 860, 40, 100, (40 + 50 * 0.05) / 1050.0, (100 + 50 * 0.03) / 1050.0},
        // Ten choices weigh little against the fifty the priors count as.
        {"just started", 10, 0, 0, 50 * 0.05 / 60.0, 50 * 0.03 / 60.0},
    };
    for (const Case &c : cases) {
        KeyUseShares shares;
        choose(shares, Kind::Weighed, c.letters);
        choose(shares, Kind::TakeBack, c.takeBacks);
        choose(shares, Kind::Command, c.commands);
        const QList<double> priors = shares.reweigh(kKinds, kPriors);
        EXPECT_NEAR(std::accumulate(priors.begin(), priors.end(), 0.0), 1.0, 1e-12) << c.user;
        EXPECT_NEAR(shareOf(priors, Kind::TakeBack), c.takeBackShare, 1e-9) << c.user;
        EXPECT_NEAR(shareOf(priors, Kind::Command), c.commandShare, 1e-9) << c.user;
        // Within a kind the keys keep their ratios, and a cell that is no target stays one.
        EXPECT_NEAR(priors[0] / priors[1], 1.5, 1e-9) << c.user;
        EXPECT_DOUBLE_EQ(priors[2], priors[3]) << c.user;
        EXPECT_EQ(priors[6], 0.0) << c.user;
    }
}

TEST(KeyUseShares, KeysOfAKindTheKeyboardDoesNotHaveAreLeftOut)
{
    KeyUseShares shares;
    choose(shares, Kind::Weighed, 1000);
    // No command keys: the take-back keys alone are learned, the letters keep the rest.
    const QList<Kind> kinds{Kind::Weighed, Kind::Weighed, Kind::TakeBack};
    const QList<double> priors = shares.reweigh(kinds, {0.6, 0.35, 0.05});
    EXPECT_NEAR(priors[2], KeyUseShares::kLeastTakeBack, 1e-12);
    EXPECT_NEAR(priors[0] + priors[1], 1 - KeyUseShares::kLeastTakeBack, 1e-12);
    // Kinds that do not match the keys: the priors as they came.
    EXPECT_EQ(shares.reweigh({Kind::Weighed}, {0.6, 0.4}), (QList<double>{0.6, 0.4}));
}
