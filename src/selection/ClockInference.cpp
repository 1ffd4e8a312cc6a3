#include "ClockInference.h"

#include "PressTimingDensity.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// 0, 1/2, 1/4, 3/4, 1/8, ...: each next phase as far as possible from those before it.
double vanDerCorput(unsigned n)
{
    double value = 0, base = 0.5;
    for (; n; n >>= 1, base /= 2)
        if (n & 1)
            value += base;
    return value;
}
} // namespace

void ClockInference::restart(const QList<int> &keyIndexes, const QList<double> &priors, qint64 startMs)
{
    m_startMs = startMs;
    m_presses.clear();
    m_pressOffsets.clear();
    m_targets.clear();
    double total = 0;
    for (qsizetype i = 0; i < keyIndexes.size(); ++i) {
        const double prior = i < priors.size() ? priors[i] : 1.0;
        if (keyIndexes[i] < 0 || !(prior > 0))
            continue;
        m_targets.push_back({keyIndexes[i], prior, 0, 0});
        total += prior;
    }
    std::vector<size_t> order(m_targets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_targets[a].prior > m_targets[b].prior; });
    for (size_t rank = 0; rank < order.size(); ++rank) {
        Target &target = m_targets[order[rank]];
        target.phase = vanDerCorput(unsigned(rank));
        target.prior /= total;
        target.logPosterior = std::log(target.prior);
    }
}

void ClockInference::respread(qint64 ms)
{
    std::vector<size_t> order(m_targets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_targets[a].logPosterior > m_targets[b].logPosterior; });
    for (size_t rank = 0; rank < order.size(); ++rank)
        m_targets[order[rank]].phase = vanDerCorput(unsigned(rank));
    m_startMs = ms;
}

void ClockInference::forgetPresses()
{
    m_presses.clear();
    m_pressOffsets.clear();
    for (Target &target : m_targets)
        target.logPosterior = std::log(target.prior);
}

double ClockInference::turns(int target, qint64 ms) const
{
    return double(ms - m_startMs - kLeadMs) / m_periodMs - m_targets[size_t(target)].phase;
}

double ClockInference::handDegrees(int target, qint64 ms) const
{
    const double t = turns(target, ms);
    return (t - std::floor(t)) * 360.0;
}

qint64 ClockInference::nextNoon(int target, qint64 ms) const
{
    const double t = std::ceil(turns(target, ms) - 1e-9);
    return m_startMs + kLeadMs + qint64(std::llround((t + m_targets[size_t(target)].phase) * m_periodMs));
}

double ClockInference::offsetSeconds(int target, qint64 ms) const
{
    const double t = turns(target, ms);
    return (t - std::round(t)) * m_periodMs / 1000.0;
}

int ClockInference::targetOfKey(int keyIndex) const
{
    for (size_t i = 0; i < m_targets.size(); ++i)
        if (m_targets[i].keyIndex == keyIndex)
            return int(i);
    return -1;
}

double ClockInference::posterior(int target) const
{
    double best = -INFINITY;
    for (const Target &t : m_targets)
        best = std::max(best, t.logPosterior);
    double sum = 0;
    for (const Target &t : m_targets)
        sum += std::exp(t.logPosterior - best);
    return std::exp(m_targets[size_t(target)].logPosterior - best) / sum;
}

int ClockInference::press(qint64 ms, const PressTimingDensity &density)
{
    if (m_targets.empty())
        return -1;
    m_presses.append(ms);
    std::vector<double> offsets(m_targets.size());
    int best = -1, second = -1;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        Target &target = m_targets[i];
        offsets[i] = offsetSeconds(int(i), ms);
        target.logPosterior += std::log(density.at(offsets[i]));
        if (best < 0 || target.logPosterior > m_targets[size_t(best)].logPosterior) {
            second = best;
            best = int(i);
        } else if (second < 0 || target.logPosterior > m_targets[size_t(second)].logPosterior) {
            second = int(i);
        }
    }
    m_pressOffsets.append(std::move(offsets));
    const double lead =
        second < 0 ? INFINITY : m_targets[size_t(best)].logPosterior - m_targets[size_t(second)].logPosterior;
    return lead >= std::log(m_threshold) ? m_targets[size_t(best)].keyIndex : -1;
}
