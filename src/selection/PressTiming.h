#pragma once
#include <QtGlobal>

// The timing of one switch press (or, in the gaze modes, one dwell) against the selection,
// rejection and extended-action thresholds, and whether each threshold's cue has sounded.
class PressTiming
{
public:
    enum class Release { Nothing, Select, Reject };

    // Elapsed time of an engine with no press: past every threshold, so the bar shows idle.
    static constexpr qint64 kIdleElapsed = 0x7fffffff;

    // A running press is never restarted by a repeated key-down.
    void begin(quint32 nowMs)
    {
        m_active = true;
        m_start = nowMs;
    }
    void end() { m_active = false; }
    bool active() const { return m_active; }
    quint32 start() const { return m_start; }

    // Signed milliseconds since the press began; kIdleElapsed with no press.
    qint64 elapsed(quint32 nowMs) const { return m_active ? qint64(nowMs) - qint64(m_start) : kIdleElapsed; }
    // The held time at a release, counted modulo 2^32 so that a press over midnight still ends;
    // 0 when no press was running.
    quint32 heldAt(quint32 nowMs) const { return m_active ? nowMs - m_start : 0; }
    // What a release after holding for held milliseconds does.
    Release classify(quint32 held) const
    {
        const qint64 h = qint64(held);
        if (h > MaxHoldTime)
            return Release::Reject;
        if (h > MinHoldTime && h < MaxHoldTime)
            return Release::Select;
        return Release::Nothing;
    }
    void resetCues()
    {
        SelectSoundPlayed = false;
        RejectSoundPlayed = false;
    }

    // The gaze modes carry out the gazed key after this dwell: a dwell of nothing or less would
    // type a key at every tick.
    static constexpr int kMinimumDwellMs = 100;
    int dwellTime() const { return MinHoldTime < kMinimumDwellMs ? kMinimumDwellMs : MinHoldTime; }

    int MinHoldTime = 2000;
    int MaxHoldTime = 4000;
    int ExtendedActionDelay = 8000;
    bool SelectSoundPlayed = false;
    bool RejectSoundPlayed = false;

private:
    bool m_active = false;
    quint32 m_start = 0;
};
