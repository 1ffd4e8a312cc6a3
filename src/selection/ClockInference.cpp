#include "ClockInference.h"

#include "PressTimingDensity.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void ClockInference::schedule(const std::vector<double> &weights)
{
    // The likelier a target, the sooner after the lead its hand passes noon, and the more of the
    // turn it has to itself: a share that grows with the square root of its probability (the
    // square root keeps the likely targets early without crowding the rare ones into one
    // instant). No share is wider than the separation, or a third of the turn, so that one
    // target never takes so much of the turn that a stray press lands on it.
    const size_t n = m_targets.size();
    if (n == 0)
        return;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&weights](size_t a, size_t b) { return weights[a] > weights[b]; });
    const double period = m_periodMs;
    const double cap = m_separationMs > 0 ? std::min(m_separationMs, period / 3) : period / 3;
    const double best = std::max(weights[order[0]], 1e-300);
    std::vector<double> share(n);
    for (size_t rank = 0; rank < n; ++rank)
        share[rank] = std::sqrt(std::max(weights[order[rank]], 0.0) / best);
    const auto possible = size_t(std::count_if(share.begin(), share.end(), [](double s) { return s > 0; }));
    std::vector<double> width(n);
    if (double(possible) * cap <= period) {
        // Too few targets to fill the turn with capped shares: the turn is split evenly.
        for (size_t rank = 0; rank < n; ++rank)
            width[rank] = share[rank] > 0 ? period / double(possible) : 0.0;
    } else {
        // The scale at which the capped shares fill the turn exactly.
        const auto total = [&](double scale) {
            double sum = 0;
            for (double s : share)
                sum += std::min(cap, scale * s);
            return sum;
        };
        double low = 0, high = period;
        while (total(high) < period)
            high *= 2;
        for (int i = 0; i < 50; ++i) {
            const double mid = (low + high) / 2;
            (total(mid) < period ? low : high) = mid;
        }
        for (size_t rank = 0; rank < n; ++rank)
            width[rank] = std::min(cap, high * share[rank]);
    }
    // Each target's noon in the middle of its share; the likeliest at the lead.
    double noon = 0;
    for (size_t rank = 0; rank < n; ++rank) {
        if (rank > 0)
            noon += (width[rank - 1] + width[rank]) / 2;
        m_targets[order[rank]].phase = std::clamp(noon / period, 0.0, 1.0);
    }
}

void ClockInference::restart(const QList<int> &keyIndexes, const QList<double> &priors, qint64 startMs)
{
    m_startMs = startMs;
    m_leadMs = m_restartLeadMs;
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
    std::vector<double> weights;
    for (Target &target : m_targets) {
        target.prior /= total;
        target.logPosterior = std::log(target.prior);
        weights.push_back(target.prior);
    }
    schedule(weights);
}

void ClockInference::respread(qint64 ms)
{
    std::vector<double> weights;
    for (size_t i = 0; i < m_targets.size(); ++i)
        weights.push_back(posterior(int(i)));
    schedule(weights);
    m_startMs = ms;
    m_leadMs = m_pressLeadMs;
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
    return double(ms - m_startMs - m_leadMs) / m_periodMs - m_targets[size_t(target)].phase;
}

double ClockInference::handDegrees(int target, qint64 ms) const
{
    const double t = turns(target, ms);
    return (t - std::floor(t)) * 360.0;
}

qint64 ClockInference::nextNoon(int target, qint64 ms) const
{
    const double t = std::ceil(turns(target, ms) - 1e-9);
    return m_startMs + m_leadMs + qint64(std::llround((t + m_targets[size_t(target)].phase) * m_periodMs));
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
