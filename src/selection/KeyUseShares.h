#pragma once
#include <QList>

// How likely the keys the language model cannot weigh are, from how often this user chooses
// them: those that take text back (needed after a mistake, so as often as this user errs) and
// the other commands. The shares the key priors give them are where a newcomer starts; each
// choice moves them toward the user's own.
class KeyUseShares
{
public:
    enum class Kind {
        Weighed,  // typed text or a word offered: the language model knows its chance
        TakeBack, // backspace, undo
        Command,  // any other command
    };

    void noteChoice(Kind kind);
    // The priors (zero or less: not a target, left as they are) with the total of each kind the
    // model cannot weigh brought to this user's share of it; the weighed keys keep their ratios.
    QList<double> reweigh(const QList<Kind> &kinds, QList<double> priors) const;
    // The share of a kind for this user, where the priors give it given.
    double share(Kind kind, double given) const;

    // The share the priors give counts as this many choices.
    static constexpr double kPriorChoices = 50;
    // However rarely used, a take-back key is never a long shot, and a command stays reachable.
    static constexpr double kLeastTakeBack = 0.01;
    static constexpr double kLeastCommand = 0.003;

private:
    int m_choices = 0;
    int m_takeBacks = 0;
    int m_commands = 0;
};
