/*
 * Owns an Xlib connection, passes its events to registered listeners and answers questions about
 * windows. The socket notifier and the event dispatcher both lead to drainEvents(), which offers
 * each event to the listeners until one returns true. windowAtPoint() walks down the window tree
 * and uses the property readers for the client it finds. Those readers expect an open display,
 * which their caller checks.
 */
#include "X11WindowSystem.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
int ignoreXErrors(Display *, XErrorEvent *)
{
    // Windows vanish between lookup and use; such errors are expected and handled by result.
    return 0;
}
} // namespace

X11WindowSystem::X11WindowSystem()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return;
    // Xlib's default handler ends the process on a protocol error. The replacement applies to the
    // whole process, not just this connection.
    XSetErrorHandler(ignoreXErrors);
    if (QCoreApplication::instance()) {
        m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &X11WindowSystem::drainEvents);
        // A call that waits for a reply can also read events into Xlib's queue. The socket then
        // has nothing left to announce, so the queue is emptied before the loop goes to sleep.
        if (auto *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &X11WindowSystem::drainEvents);
    }
}

X11WindowSystem::~X11WindowSystem()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void X11WindowSystem::drainEvents()
{
    if (!m_display)
        return;
    // XPending() also flushes queued requests, and a count above 0 ensures that XNextEvent() does
    // not block.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        const auto listeners = m_listeners; // a listener may remove itself
        for (const auto &listener : listeners)
            if (listener(&event))
                break;
    }
}

bool X11WindowSystem::windowExists(quint64 window) const
{
    if (!m_display || window == 0)
        return false;
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, Window(window), &attributes) != 0;
}

QRect X11WindowSystem::windowGeometry(quint64 window) const
{
    if (!m_display || window == 0)
        return {};
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, Window(window), &attributes))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, often a window manager's frame.
    // Translating the window's own origin gives root coordinates: a client at (4, 24) in a frame
    // at (100, 50) is at (104, 74), borders aside.
    XTranslateCoordinates(m_display, Window(window), attributes.root, 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

bool X11WindowSystem::hasWmState(quint64 window) const
{
    const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    // A length of 0 fetches no contents, as the type alone answers the question: a missing
    // property succeeds with type None.
    const int status = XGetWindowProperty(m_display, Window(window), wmState, 0, 0, False, AnyPropertyType, &type,
                                          &format, &items, &after, &data);
    if (data)
        XFree(data);
    return status == Success && type != None;
}

QString X11WindowSystem::windowTitle(quint64 window) const
{
    const Atom netWmName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    // The length counts 32-bit units, so up to 4096 bytes of title are read. If the property is
    // missing or has another type, the older WM_NAME is tried below.
    if (XGetWindowProperty(m_display, Window(window), netWmName, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &data)
            == Success
        && data && type == utf8 && format == 8) {
        const QString title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
        XFree(data);
        return title;
    }
    if (data)
        XFree(data);
    char *name = nullptr;
    if (XFetchName(m_display, Window(window), &name) && name) {
        const QString title = QString::fromLocal8Bit(name);
        XFree(name);
        return title;
    }
    return {};
}

QString X11WindowSystem::windowClassName(quint64 window) const
{
    // Xlib allocates the two strings separately, so each is freed on its own; only the class is
    // returned, not the instance name.
    XClassHint hint{nullptr, nullptr};
    if (!XGetClassHint(m_display, Window(window), &hint))
        return {};
    const QString className = hint.res_class ? QString::fromLocal8Bit(hint.res_class) : QString();
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return className;
}

// Finds the deepest window at the point and the client it belongs to. For root, frame, client with
// WM_STATE, button, the result has the button as window and the client as rootOwner, title and
// class. Over the bare root all fields stay empty.
WindowSystem::WindowInfo X11WindowSystem::windowAtPoint(const QPoint &screenPoint) const
{
    WindowInfo info;
    if (!m_display)
        return info;
    const Window root = DefaultRootWindow(m_display);
    Window current = root;
    Window topLevel = 0; // the root's child on the way down
    // Descend to the deepest mapped child; the client is the first window carrying WM_STATE.
    for (int depth = 0; depth < 64; ++depth) {
        Window child = 0;
        int cx = 0, cy = 0;
        // Each step translates from the root again, so no offsets add up; it fails if the current
        // window has vanished, and the walk keeps what it has found.
        if (!XTranslateCoordinates(m_display, root, current, screenPoint.x(), screenPoint.y(), &cx, &cy, &child))
            break;
        if (child == 0)
            break;
        current = child;
        if (topLevel == 0)
            topLevel = child;
        if (info.rootOwner == 0 && hasWmState(child))
            info.rootOwner = child;
    }
    if (current == root)
        return info;
    info.window = current;
    if (info.rootOwner == 0)
        info.rootOwner = topLevel; // no window manager: nobody sets WM_STATE
    info.title = windowTitle(info.rootOwner);
    info.className = windowClassName(info.rootOwner);
    return info;
}

int X11WindowSystem::addEventListener(EventListener listener)
{
    // Ids count up and are not reused on removal, so an old id cannot remove a newer listener.
    const int id = m_nextListener++;
    m_listeners.insert(id, std::move(listener));
    return id;
}

void X11WindowSystem::removeEventListener(int id)
{
    m_listeners.remove(id);
}
