#include "OneEuroFilter.h"

#include <cmath>
#include <numbers>

namespace {
// A pointer that stood still this long has nothing left to smooth against.
constexpr qint64 kRestartGapMs = 1000;
} // namespace

void OneEuroFilter::setParameters(const Parameters &parameters)
{
    m_parameters = parameters;
    reset();
}

double OneEuroFilter::smoothingFactor(double cutoffHz, double seconds)
{
    const double tau = 1.0 / (2.0 * std::numbers::pi * cutoffHz);
    return 1.0 / (1.0 + tau / seconds);
}

QPointF OneEuroFilter::filter(QPointF sample, qint64 nowMs)
{
    if (!enabled())
        return sample;
    const qint64 gap = nowMs - m_lastMs;
    if (!m_started || gap > kRestartGapMs || gap < 0) {
        m_started = true;
        m_lastMs = nowMs;
        m_point = sample;
        m_velocity = QPointF();
        return sample;
    }
    // Samples at the same moment (two ticks with one tracker reading) change nothing.
    if (gap == 0)
        return m_point;
    m_lastMs = nowMs;
    const double seconds = double(gap) / 1000.0;
    const QPointF rawVelocity = (sample - m_point) / seconds;
    const double velocityFactor = smoothingFactor(m_parameters.derivativeCutoffHz, seconds);
    m_velocity += (rawVelocity - m_velocity) * velocityFactor;
    const double speed = std::hypot(m_velocity.x(), m_velocity.y());
    const double cutoff = m_parameters.minCutoffHz + m_parameters.speedCoefficient * speed;
    m_point += (sample - m_point) * smoothingFactor(cutoff, seconds);
    return m_point;
}
