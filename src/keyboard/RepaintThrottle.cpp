/*
 * Grants or defers repaints by the time since the last grant.
 */
#include "RepaintThrottle.h"

#include "core/Clock.h"

#include <algorithm>

RepaintThrottle::RepaintThrottle(const Clock *clock)
    : m_clock(clock)
{}

void RepaintThrottle::setDelay(int milliseconds)
{
    m_delay = std::max(milliseconds, kMinimumDelay);
}

qint64 RepaintThrottle::request(bool forced)
{
    const qint64 now = m_clock->monotonicMs();
    if (!forced && m_painted) {
        // With a delay of 100, a request 30 ms after the last grant returns 70 and records
        // nothing.
        const qint64 elapsed = now - m_lastRepaintMs;
        if (elapsed < m_delay)
            return m_delay - elapsed;
    }
    m_painted = true;
    m_lastRepaintMs = now;
    return 0;
}
