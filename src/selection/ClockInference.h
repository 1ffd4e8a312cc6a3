#pragma once
#include <QList>
#include <QtGlobal>

#include <vector>

class PressTimingDensity;

// Choosing among many targets with one switch by the clocks on them: every target's hand turns
// at the same period, each at its own phase, and the user presses when the hand of the wanted
// target passes noon. Each press weighs every target by how likely this user was to press at
// that moment if it were theirs; a target is chosen once it is far more probable than any other.
class ClockInference
{
public:
    struct Target {
        int keyIndex = -1;
        double prior = 0;
        double phase = 0; // of the period: when the hand passes noon after the lead
        double logPosterior = 0;
    };

    void setPeriodMs(int ms) { m_periodMs = qMax(200, ms); }
    int periodMs() const { return m_periodMs; }
    // Chosen when the best posterior is at least this many times the runner-up's.
    void setThreshold(double ratio) { m_threshold = qMax(1.0, ratio); }
    // No target's share of the turn is wider than this: a few spreads of the user's presses
    // keep a likely target apart from its neighbours, and more would only make others wait.
    void setSeparationMs(double ms) { m_separationMs = ms; }
    // How long after a restart the first noon comes (never less than kLeadMs).
    void setRestartLeadMs(int ms) { m_restartLeadMs = qMax(int(kLeadMs), ms); }
    // How long after a press that chose nothing the first noon comes (never less than
    // kPressLeadMs).
    void setPressLeadMs(int ms) { m_pressLeadMs = qMax(int(kPressLeadMs), ms); }
    // The lead of the arrangement on show.
    int leadMs() const { return m_leadMs; }

    // A new choice from startMs: the targets' priors (any scale, zero or less excluded) and
    // phases by likelihood: the likeliest passes noon first, after the lead, the others in
    // turn, each with a share of the turn that grows with its probability.
    void restart(const QList<int> &keyIndexes, const QList<double> &priors, qint64 startMs);
    // The evidence so far is dropped; the clocks keep turning.
    void forgetPresses();
    // After a press that chose nothing: the phases are dealt again by the posteriors, from ms,
    // so that the targets the press left close together pass noon apart, and soon.
    void respread(qint64 ms);

    // A press at ms: the key chosen by it, or -1 while no target is far enough ahead.
    int press(qint64 ms, const PressTimingDensity &density);
    // The presses of the choice in progress (or of the one just made).
    const QList<qint64> &presses() const { return m_presses; }
    // How far press number i was from the noon of a target, in seconds, with the phases the
    // clocks had at that press (they are spread again after each press).
    double pressOffset(int press, int target) const { return m_pressOffsets[press][size_t(target)]; }

    const std::vector<Target> &targets() const { return m_targets; }
    int targetOfKey(int keyIndex) const;
    double posterior(int target) const;
    // The hand of a target at ms, degrees clockwise from noon.
    double handDegrees(int target, qint64 ms) const;
    // When the hand of a target next passes noon, at or after ms.
    qint64 nextNoon(int target, qint64 ms) const;
    // How far a press at ms is from the nearest noon of a target, in seconds (positive: late).
    double offsetSeconds(int target, qint64 ms) const;

    // The first noon comes at least this long after a restart, so the user can find the key
    // they want among the others.
    static constexpr int kLeadMs = 600;
    // After a press the user's eyes are still on the key they pressed for: they need only see
    // where its hand went (about a tenth of a second) and time the press to its noon (a press
    // is set going some 0.15 to 0.2 s ahead). The lead starts at kLeadMs and comes down this far
    // only for a user who keeps taking the noon right after it.
    static constexpr int kPressLeadMs = 300;

private:
    double turns(int target, qint64 ms) const;
    void schedule(const std::vector<double> &weights);

    std::vector<Target> m_targets;
    QList<qint64> m_presses;
    QList<std::vector<double>> m_pressOffsets;
    qint64 m_startMs = 0;
    int m_periodMs = 2000;
    int m_leadMs = kLeadMs;
    int m_restartLeadMs = kLeadMs;
    int m_pressLeadMs = kLeadMs;
    double m_separationMs = 0;
    double m_threshold = 99;
};
