#pragma once
#include "SelectionMode.h"

// Modes 0A and 0B: the direction keys move the current cell (0B wrapping into the next row or
// column), a hold released between the selection and rejection times carries it out.
class HoldMode : public SelectionMode
{
public:
    enum class Wrap { Straight, Shifted };
    HoldMode(SelectionContext &context, Wrap wrap)
        : SelectionMode(context)
        , m_wrap(wrap)
    {}
    void keyDown(int key) override;
    void keyUp(int key, bool selectKey, quint32 held) override;

private:
    Wrap m_wrap;
};
