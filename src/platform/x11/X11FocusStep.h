#pragma once
#include <QtGlobal>

struct _XDisplay;

// Moves the keyboard focus to a top-level window on the platform connection: through the
// window manager (_NET_ACTIVE_WINDOW) when a live one is present, else directly.
class X11FocusStep
{
public:
    explicit X11FocusStep(_XDisplay *display);
    ~X11FocusStep();

    // False when the window does not exist or the focus did not arrive in time.
    bool activate(quint64 window);
    bool focusIsIn(quint64 window) const;

private:
    bool windowManagerActivates() const;
    quint64 clientOf(quint64 window) const;
    unsigned long serverTime();
    bool waitForFocus(quint64 window);
    bool isOwnWindow(quint64 window) const;

    _XDisplay *m_display;
    unsigned long m_timeWindow = 0; // unmapped window whose property changes yield timestamps
};
