/*
 * Clicks a screen point, reports the window found there and gives the keyboard focus to
 * keyboardWindow. The result must not be null; it is left empty on failure.
 */
#include "../TargetPicker.h"

#include "X11FocusStep.h"
#include "X11WindowSystem.h"

#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

bool TargetPicker::pickAt(const QPoint &point, quint64 keyboardWindow, WindowSystem::WindowInfo *info)
{
    auto &system = static_cast<X11WindowSystem &>(WindowSystem::instance());
    Display *display = system.display();
    *info = {};
    if (!display)
        return false;
    // The click, with whatever modifier keys the user holds, lands on the application first.
    XTestFakeMotionEvent(display, -1, point.x(), point.y(), CurrentTime);
    XSync(display, False);
    QThread::msleep(20);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    QThread::msleep(20);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    QThread::msleep(20);

    *info = system.windowAtPoint(point);
    if (info->rootOwner == 0)
        return false;
    // The click may have moved the focus to the clicked application, so it is set last; if that
    // fails, the picked window is discarded too.
    if (!X11FocusStep(display).activate(keyboardWindow)) {
        *info = {};
        return false;
    }
    return true;
}
