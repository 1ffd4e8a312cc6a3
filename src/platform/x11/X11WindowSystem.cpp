#include "X11WindowSystem.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <X11/Xlib.h>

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
    XSetErrorHandler(ignoreXErrors);
    if (QCoreApplication::instance()) {
        m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &X11WindowSystem::drainEvents);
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
    XTranslateCoordinates(m_display, Window(window), attributes.root, 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

int X11WindowSystem::addEventListener(EventListener listener)
{
    const int id = m_nextListener++;
    m_listeners.insert(id, std::move(listener));
    return id;
}

void X11WindowSystem::removeEventListener(int id)
{
    m_listeners.remove(id);
}

WindowSystem &WindowSystem::instance()
{
    static X11WindowSystem system;
    return system;
}
