/*
 * Counts the user's choices by kind and blends those counts with the shares the priors give.
 * noteChoice feeds the counters, share turns them into a smoothed share, and reweigh spreads the
 * shares over the keys.
 */
#include "KeyUseShares.h"

#include <algorithm>

void KeyUseShares::noteChoice(Kind kind)
{
    // Weighed choices count here too, so typing text lowers the other two shares.
    ++m_choices;
    m_takeBacks += kind == Kind::TakeBack ? 1 : 0;
    m_commands += kind == Kind::Command ? 1 : 0;
}

double KeyUseShares::share(Kind kind, double given) const
{
    if (kind == Kind::Weighed)
        return given;
    const int uses = kind == Kind::TakeBack ? m_takeBacks : m_commands;
    const double least = kind == Kind::TakeBack ? kLeastTakeBack : kLeastCommand;
    // With given 0.04, 50 choices and 6 take-backs this is (6 + 2) / 100 = 0.08; before any choice
    // it is given itself, unless the floor is higher.
    return std::max(least, (uses + kPriorChoices * given) / (m_choices + kPriorChoices));
}

QList<double> KeyUseShares::reweigh(const QList<Kind> &kinds, QList<double> priors) const
{
    double total = 0, takeBack = 0, command = 0;
    for (qsizetype i = 0; i < priors.size() && i < kinds.size(); ++i) {
        if (!(priors[i] > 0))
            continue;
        total += priors[i];
        takeBack += kinds[i] == Kind::TakeBack ? priors[i] : 0.0;
        command += kinds[i] == Kind::Command ? priors[i] : 0.0;
    }
    if (!(total > 0) || priors.size() != kinds.size())
        return priors;
    const double givenTakeBack = takeBack / total, givenCommand = command / total;
    const double weighed = 1 - givenTakeBack - givenCommand;
    // A kind with no prior weight stays at 0, as the floor would otherwise take share from the
    // rest for keys that aren't there.
    const double learnedTakeBack = givenTakeBack > 0 ? share(Kind::TakeBack, givenTakeBack) : 0.0;
    const double learnedCommand = givenCommand > 0 ? share(Kind::Command, givenCommand) : 0.0;
    const double rest = 1 - learnedTakeBack - learnedCommand;
    // Nothing the model weighs, or a user who chooses little else: the priors as they came.
    if (!(weighed > 0) || !(rest > 0))
        return priors;
    for (qsizetype i = 0; i < priors.size(); ++i) {
        if (!(priors[i] > 0))
            continue;
        // Dividing by the total makes the positive results sum to 1.
        const double given = priors[i] / total;
        priors[i] = kinds[i] == Kind::TakeBack ? given * learnedTakeBack / givenTakeBack
            : kinds[i] == Kind::Command        ? given * learnedCommand / givenCommand
                                               : given * rest / weighed;
    }
    return priors;
}
