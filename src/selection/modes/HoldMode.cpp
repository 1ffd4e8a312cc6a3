/*
 * Moves the current cell on each press of a direction key and judges a selection key by how long
 * it was held when released: Select chooses the current key, Nothing changes nothing, and any
 * other result only repaints.
 */
#include "HoldMode.h"

#include "ManualMoves.h"

#include "selection/PressTiming.h"
#include "selection/SelectionContext.h"
#include "selection/SwitchKeys.h"

void HoldMode::keyDown(int key)
{
    if (!m_context.keys.IsArrowKey(key))
        return;
    if (m_wrap == Wrap::Straight)
        ManualMoves::moveStraight(m_context, key);
    else
        ManualMoves::moveShifted(m_context, key);
}

void HoldMode::keyUp(int, bool selectKey, quint32 held)
{
    if (!selectKey)
        return;
    const PressTiming::Release release = m_context.press.classify(held);
    if (release == PressTiming::Release::Select)
        m_context.chooseKey(m_context.currentKey());
    if (release != PressTiming::Release::Nothing)
        m_context.presenter.repaintKeyboard();
}
