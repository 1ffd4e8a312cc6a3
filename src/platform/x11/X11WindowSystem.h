#pragma once
#include "../WindowSystem.h"

#include <QMap>
#include <QObject>

class QSocketNotifier;
struct _XDisplay;

// Owns a dedicated Xlib connection, separate from Qt's, for grabs, injection and window
// lookup. Its events are drained from Qt's loop: on socket activity and before Qt blocks.
class X11WindowSystem : public QObject, public WindowSystem
{
public:
    X11WindowSystem();
    ~X11WindowSystem() override;

    bool isAvailable() const override { return m_display != nullptr; }
    bool windowExists(quint64 window) const override;
    QRect windowGeometry(quint64 window) const override;
    WindowInfo windowAtPoint(const QPoint &screenPoint) const override;
    int addEventListener(EventListener listener) override;
    void removeEventListener(int id) override;

    _XDisplay *display() const { return m_display; }
    void drainEvents();

private:
    QString windowTitle(quint64 window) const;
    QString windowClassName(quint64 window) const;
    bool hasWmState(quint64 window) const;

    _XDisplay *m_display = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QMap<int, EventListener> m_listeners;
    int m_nextListener = 1;
};
