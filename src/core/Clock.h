#pragma once
#include <QtGlobal>

// Time sources of the selection engine and the repaint throttle, behind an interface so the
// engine can be driven by a fake clock in tests.
class Clock
{
public:
    virtual ~Clock() = default;
    // Local time of day in milliseconds, as an unsigned 32-bit value (wraps at midnight).
    virtual quint32 NowMs() const = 0;
    // Milliseconds on a clock that never runs backwards.
    virtual qint64 monotonicMs() const = 0;
};

class SystemClock : public Clock
{
public:
    quint32 NowMs() const override;
    qint64 monotonicMs() const override;
};
