#pragma once
#include "core/Clock.h"

// A clock that moves only when the test says so.
class FakeClock : public Clock
{
public:
    quint32 NowMs() const override { return quint32(now % 86400000); }
    qint64 monotonicMs() const override { return now; }
    void advance(qint64 milliseconds) { now += milliseconds; }

    qint64 now = 1000;
};
