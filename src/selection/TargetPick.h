#pragma once
#include <QtGlobal>

class Clock;
class SelectionActions;
class SelectionFeedback;
class SettingsStore;

// The target-window pick (F7 and the command SETTARGET): counts down, then takes the window
// under the pointer as the target of the sending commands.
class TargetPick
{
public:
    TargetPick(SettingsStore &settings, const Clock &clock, SelectionFeedback &feedback, SelectionActions &actions);

    // A new start while one counts restarts the count.
    void start();
    bool counting() const { return m_counting; }
    // One tick of the countdown; takes the window when it has run out.
    void step();

private:
    SettingsStore &m_settings;
    const Clock &m_clock;
    SelectionFeedback &m_feedback;
    SelectionActions &m_actions;
    quint32 m_start = 0;
    bool m_counting = false;
};
