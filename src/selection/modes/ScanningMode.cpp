/*
 * Gives the scanning modes their feedback during a hold. Each tick compares the time held with the
 * two hold thresholds, sounds a cue as each is passed and shows the cell pressed only between
 * them. Ticks stay needed until the current cell is back in its offered state.
 */
#include "ScanningMode.h"

#include "keyboard/KeyboardModel.h"
#include "selection/KeyCues.h"
#include "selection/PressTiming.h"
#include "selection/SelectionContext.h"

void ScanningMode::tick()
{
    PressTiming &press = m_context.press;
    const qint64 elapsed = press.elapsed(m_context.now());
    if (press.active()) {
        // The flag keeps the cue to one sounding per press, though later ticks still find the time
        // past the threshold.
        if (elapsed > press.MinHoldTime && !press.SelectSoundPlayed) {
            m_context.cues.PlaySelectSound();
            press.SelectSoundPlayed = true;
        }
        if (elapsed > press.MaxHoldTime && !press.RejectSoundPlayed) {
            m_context.cues.PlayRejectSound();
            press.RejectSoundPlayed = true;
        }
    }
    // Repainted only on a change: a settled keyboard is not drawn again every tick.
    if (elapsed > press.MinHoldTime && elapsed < press.MaxHoldTime && m_context.setCurrentState(KeyState::Pressed))
        m_context.presenter.repaintKeyboard();
    // Past the upper threshold a release no longer selects, so the pressed look is taken back
    // while the switch may still be down.
    if (elapsed > press.MaxHoldTime && m_context.setCurrentState(KeyState::Current))
        m_context.presenter.repaintKeyboard();
}

bool ScanningMode::needsTicks() const
{
    // After a press the current cell settles back to the offered state.
    const KeyboardModel &m = m_context.model;
    return m_context.currentIsCell() && m.cell(m.CurCol, m.CurRow).state != KeyState::Current;
}

void ScanningMode::restartAtFirstCell()
{
    m_context.returnToFirstCell();
    m_context.presenter.repaintKeyboard();
}

void ScanningMode::offerCurrentKey()
{
    const int key = m_context.currentKey();
    m_context.cues.AnnounceKey(key);
    m_context.presenter.showCurrentButton(key);
}
