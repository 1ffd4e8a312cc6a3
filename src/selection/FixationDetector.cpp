#include "FixationDetector.h"

#include <QLineF>

void FixationDetector::add(QPointF point, qint64 nowMs)
{
    m_samples.emplace_back(nowMs, point);
    // One sample older than the window is kept: it shows that the window is covered.
    while (m_samples.size() > 2 && m_samples[1].first <= nowMs - m_parameters.windowMs)
        m_samples.pop_front();
}

bool FixationDetector::resting(qint64 nowMs) const
{
    if (m_parameters.windowMs <= 0)
        return true;
    if (m_samples.empty() || m_samples.front().first > nowMs - m_parameters.windowMs)
        return false;
    const QPointF newest = m_samples.back().second;
    for (const auto &[ms, point] : m_samples)
        if (QLineF(point, newest).length() > m_parameters.radiusPx)
            return false;
    return true;
}
