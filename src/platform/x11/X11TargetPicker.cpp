#include "../TargetPicker.h"

#include "X11WindowSystem.h"

#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
// A window manager is present when the root's _NET_SUPPORTING_WM_CHECK names a window that
// names itself the same way (a stale property from a departed manager does not).
bool hasWindowManager(Display *display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    auto readWindow = [&](Window from, Window *result) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        const bool ok = XGetWindowProperty(display, from, check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                                           &after, &data) == Success && data && items == 1 && format == 32;
        if (ok)
            *result = *reinterpret_cast<Window *>(data);
        if (data)
            XFree(data);
        return ok;
    };
    Window wm = 0, self = 0;
    return readWindow(DefaultRootWindow(display), &wm) && readWindow(wm, &self) && self == wm;
}

// The server's current time, read from the notification of a property change on a window of
// our own: window managers refuse activation requests that carry no real time stamp.
Time serverTime(Display *display)
{
    static Window clock = 0;
    if (clock == 0) {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        clock = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                              CWEventMask, &attributes);
    }
    const Atom atom = XInternAtom(display, "_CLAVIMO_TIME", False);
    XChangeProperty(display, clock, atom, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, clock, PropertyChangeMask, &event);
    return event.xproperty.time;
}

bool hasFocus(Display *display, Window window)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus may rest on a child of the top-level window.
    for (int depth = 0; focus != 0 && focus != PointerRoot && depth < 32; ++depth) {
        if (focus == window)
            return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

bool activate(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    if (hasWindowManager(display)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // request from a pager: the user asked for it
        event.xclient.data.l[1] = long(serverTime(display));
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    XSync(display, False);
    for (int i = 0; i < 50; ++i) {
        if (hasFocus(display, window))
            return true;
        QThread::msleep(10);
    }
    return false;
}
} // namespace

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
    if (!activate(display, Window(keyboardWindow))) {
        *info = {};
        return false;
    }
    return true;
}
