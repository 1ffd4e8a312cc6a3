#pragma once
#include <bitset>

// Turns the key events of a held key, with the window system's auto-repeat, into one key-down
// and exactly one key-up. Repeated key-downs are dropped; a key-up while the key is still
// physically down is an auto-repeat artefact and dropped too. A key-up is passed on even when
// its key-down was never seen (it may have gone to another window).
class KeyPressFilter
{
public:
    // True when the key-down starts a new press and should reach the engine.
    bool keyDown(int key);
    // True when the key-up ends the press; stillDown is the physical state of the key now.
    bool keyUp(int key, bool stillDown);
    // Forgets every held key (their releases may go to another application).
    void reset() { m_down.reset(); }
    bool isDown(int key) const { return inRange(key) && m_down.test(size_t(key)); }

private:
    static bool inRange(int key) { return key >= 0 && key < 65536; }
    std::bitset<65536> m_down;
};
