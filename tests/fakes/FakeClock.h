#pragma once
#include "platform/Clock.h"

// A clock the test sets and advances by hand; nothing in a test waits for real time.
class FakeClock : public Clock
{
public:
    quint32 NowMs() const override { return now; }
    qint64 monotonicMs() const override { return monotonic; }

    void advance(quint32 ms)
    {
        now += ms; // wraps like the time of day does at its 32-bit limit
        monotonic += ms;
    }

    quint32 now = 36000000; // 10:00:00
    qint64 monotonic = 0;
};
