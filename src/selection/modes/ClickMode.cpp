/*
 * Acts on the press, not the release: letting go of a select key only restores the current look.
 */
#include "ClickMode.h"

#include "ManualMoves.h"

#include "selection/SelectionContext.h"
#include "selection/SwitchKeys.h"

void ClickMode::keyDown(int key)
{
    if (m_context.keys.IsArrowKey(key))
        ManualMoves::moveStraight(m_context, key);
    // Not an else: a code set as both direction and switch moves first, then chooses.
    if (m_context.keys.isSelectKey(key)) {
        m_context.setCurrentState(KeyState::Pressed);
        m_context.chooseKey(m_context.currentKey());
    }
}

void ClickMode::keyUp(int, bool selectKey, quint32)
{
    if (!selectKey)
        return;
    m_context.setCurrentState(KeyState::Current);
    m_context.presenter.repaintKeyboard();
}
