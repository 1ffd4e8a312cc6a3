#include "X11FocusStep.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// Generous: a busy desktop can take a while to hand the focus over.
constexpr int kFocusTimeoutMs = 3000;

Window windowProperty(Display *display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    Window result = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data)
            == Success
        && data && type == XA_WINDOW && format == 32 && items == 1)
        result = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return result;
}

bool hasProperty(Display *display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                                          &items, &after, &data);
    if (data)
        XFree(data);
    return status == Success && type != None;
}

Window parentOf(Display *display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent == root ? 0 : parent;
}

Bool isPropertyNotifyOf(Display *, XEvent *event, XPointer window)
{
    return event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<Window *>(window);
}
} // namespace

X11FocusStep::X11FocusStep(_XDisplay *display)
    : m_display(display)
{
    if (!m_display)
        return;
    XSetWindowAttributes attributes;
    attributes.event_mask = PropertyChangeMask;
    m_timeWindow = XCreateWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, InputOnly,
                                 CopyFromParent, CWEventMask, &attributes);
}

X11FocusStep::~X11FocusStep()
{
    if (m_display && m_timeWindow)
        XDestroyWindow(m_display, m_timeWindow);
}

unsigned long X11FocusStep::serverTime()
{
    // A zero-length append changes nothing but stamps a PropertyNotify with the server's time.
    const Atom atom = XInternAtom(m_display, "_CLAVIMO_TIMESTAMP", False);
    Window window = m_timeWindow;
    XChangeProperty(m_display, window, atom, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XIfEvent(m_display, &event, isPropertyNotifyOf, reinterpret_cast<XPointer>(&window));
    return event.xproperty.time;
}

bool X11FocusStep::windowManagerActivates() const
{
    // The check window can be left over from a window manager that has gone: it must exist
    // and point to itself.
    const Window root = DefaultRootWindow(m_display);
    const Window check = windowProperty(m_display, root, XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False));
    if (check == 0)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, check, &attributes))
        return false;
    if (windowProperty(m_display, check, XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False)) != check)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    bool supported = false;
    const Atom active = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    if (XGetWindowProperty(m_display, root, XInternAtom(m_display, "_NET_SUPPORTED", False), 0, 4096, False, XA_ATOM,
                           &type, &format, &items, &after, &data)
            == Success
        && data && format == 32) {
        const auto *atoms = reinterpret_cast<unsigned long *>(data);
        for (unsigned long i = 0; i < items && !supported; ++i)
            supported = atoms[i] == active;
    }
    if (data)
        XFree(data);
    return supported;
}

quint64 X11FocusStep::clientOf(quint64 window) const
{
    // The window manager activates client windows (those with WM_STATE), not their children.
    const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    for (Window w = Window(window); w != 0; w = parentOf(m_display, w))
        if (hasProperty(m_display, w, wmState))
            return w;
    return window;
}

bool X11FocusStep::focusIsIn(quint64 window) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return false;
    for (Window w = focus; w != 0; w = parentOf(m_display, w))
        if (w == Window(window))
            return true;
    // The focus may sit on the top-level that contains the given child window.
    for (Window w = parentOf(m_display, Window(window)); w != 0; w = parentOf(m_display, w))
        if (w == focus)
            return true;
    return false;
}

bool X11FocusStep::isOwnWindow(quint64 window) const
{
    if (!qGuiApp)
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [window](QWindow *w) {
        return w->handle() != nullptr && quint64(w->winId()) == window;
    });
}

bool X11FocusStep::waitForFocus(quint64 window)
{
    // Our own windows take the focus only when Qt sees the window manager's messages: for them
    // Qt handles its window-system events, and nothing else (no timers, sockets or input) runs
    // inside the step. Another application's window needs nothing from our event loop.
    const bool own = isOwnWindow(window);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kFocusTimeoutMs) {
        if (focusIsIn(window))
            return true;
        if (own)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                            | QEventLoop::X11ExcludeTimers);
        QThread::msleep(5);
    }
    return focusIsIn(window);
}

bool X11FocusStep::activate(quint64 window)
{
    if (!m_display || window == 0)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, Window(window), &attributes))
        return false;
    if (focusIsIn(window))
        return true;
    if (windowManagerActivates()) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(clientOf(window));
        event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // a pager: acting for the user, not stealing the focus
        event.xclient.data.l[1] = long(serverTime());
        event.xclient.data.l[2] = 0;
        XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        if (attributes.map_state != IsViewable)
            return false; // nobody would map it for us
        XRaiseWindow(m_display, Window(window));
        XSetInputFocus(m_display, Window(window), RevertToParent, CurrentTime);
    }
    XSync(m_display, False);
    return waitForFocus(window);
}
