/*
 * Runs a countdown that is polled: start() notes the time, and each step() compares it with the
 * delay setting until the count is over. The final step then stores the pointer position, logs it,
 * plays the optional sound and picks the window at that same point.
 */
#include "TargetPick.h"

#include "SelectionPorts.h"

#include "core/Clock.h"
#include "settings/SettingsStore.h"

#include <QFile>

TargetPick::TargetPick(SettingsStore &settings, const Clock &clock, SelectionFeedback &feedback,
                       SelectionActions &actions)
    : m_settings(settings)
    , m_clock(clock)
    , m_feedback(feedback)
    , m_actions(actions)
{}

void TargetPick::start()
{
    m_start = m_clock.NowMs();
    m_counting = true;
}

void TargetPick::step()
{
    if (!m_counting)
        return;
    // Counted modulo 2^32 so that a countdown running over midnight still ends.
    const quint32 counted = m_clock.NowMs() - m_start;
    // The delay must be exceeded: with 3000, a count of 3000 goes on and 3001 ends it. The
    // comparison is made in 64 bits because a clock falling from 86399000 to 500 gives 4208568796,
    // which would not fit a signed 32-bit int.
    if (qint64(counted) <= qint64(m_settings.GetParamInt(Setting::TargetPickDelay)))
        return;
    m_counting = false;

    const QPoint pointer = m_actions.pointerPosition();
    m_settings.SetParamInt(Setting::TargetPointerX, pointer.x());
    m_settings.SetParamInt(Setting::TargetPointerY, pointer.y());
    m_feedback.writeLog(QStringLiteral("Receiver is set to X=") + m_settings.GetParamStr(Setting::TargetPointerX)
                        + QStringLiteral(" Y=") + m_settings.GetParamStr(Setting::TargetPointerY));
    const QString sound = m_settings.GetParamStr(Setting::TargetPickSound);
    if (!sound.isEmpty() && QFile::exists(sound))
        m_feedback.playSoundFile(SoundPlayer::Purpose::TargetPick, sound);

    const SelectionActions::PickedWindow picked = m_actions.pickWindowAt(pointer);
    // A failed pick clears the active target, but the stored handle, title and class keep their
    // former values.
    m_actions.setTargetWindow(picked.found ? picked.window : 0);
    if (!picked.found)
        return;
    m_settings.SetParamStr(Setting::TargetHandle, QString::number(picked.window));
    m_settings.SetParamStr(Setting::TargetTitle, picked.title);
    m_settings.SetParamStr(Setting::TargetClass, picked.className);
}
