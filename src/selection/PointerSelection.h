#pragma once

class SelectionContext;

// Mouse selection on the keyboard picture (F6, and the modes that turn it on): the cell under
// the pointer shows hovered, a button press shows it pressed, and the cell pressed is carried
// out wherever the button comes up.
class PointerSelection
{
public:
    explicit PointerSelection(SelectionContext &context)
        : m_context(context)
    {}

    void pointerDown(int x, int y);
    void pointerUp();
    void pointerMove(int x, int y, bool showCurrentButton);
    // True when a hovered cell went back to normal.
    bool clearHover() { return clearStates(true, false); }

private:
    // Every cell in one of the given states goes back to normal.
    bool clearStates(bool hovered, bool pressed);

    SelectionContext &m_context;
};
