#pragma once
#include "SelectionMode.h"

// Mode 0: the direction keys move the current cell, a switch press carries it out at once.
class ClickMode : public SelectionMode
{
public:
    using SelectionMode::SelectionMode;
    void keyDown(int key) override;
    void keyUp(int key, bool selectKey, quint32 held) override;
    bool showsHoveredKey() const override { return true; }
};
