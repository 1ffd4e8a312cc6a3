#pragma once
#include <QtGlobal>

class Clock;

// Limits unforced keyboard repaints to one per delay. A request that comes too early is not
// lost: the caller is told how long to wait and repaints then, so the screen never keeps a
// stale state after the last request.
class RepaintThrottle
{
public:
    static constexpr int kMinimumDelay = 50;

    explicit RepaintThrottle(const Clock *clock);
    void setClock(const Clock *clock) { m_clock = clock; }

    // Setting 85, raised to the minimum.
    void setDelay(int milliseconds);
    int delay() const { return m_delay; }

    // 0 when the repaint may paint now (the time is then recorded); otherwise the
    // milliseconds until it may. Forced requests and the first request always paint.
    qint64 request(bool forced);

    qint64 lastRepaintMs() const { return m_lastRepaintMs; }

private:
    const Clock *m_clock;
    int m_delay = 100;
    bool m_painted = false;
    qint64 m_lastRepaintMs = 0;
};
