/*
 * Keeps one bit per key code between calls; codes outside 0 to 65535 are not tracked and always
 * pass.
 */
#include "KeyPressFilter.h"

bool KeyPressFilter::keyDown(int key)
{
    if (!inRange(key))
        return true;
    if (m_down.test(size_t(key)))
        return false;
    m_down.set(size_t(key));
    return true;
}

bool KeyPressFilter::keyUp(int key, bool stillDown)
{
    if (stillDown && isDown(key))
        return false;
    if (inRange(key))
        m_down.reset(size_t(key));
    return true;
}
