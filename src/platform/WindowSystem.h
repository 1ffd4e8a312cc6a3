#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <functional>

// The window-system services Clavimo needs beyond Qt's own widgets. Window handles are
// native window ids (decimal text in settings and commands).
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    virtual bool isAvailable() const = 0;
    virtual bool windowExists(quint64 window) const = 0;
    // Outer geometry of a top-level window in root coordinates (empty when unknown).
    virtual QRect windowGeometry(quint64 window) const = 0;

    // The deepest window under a screen point and its top-level client window (the one a
    // window manager frames), with that client's title and class name.
    struct WindowInfo {
        quint64 window = 0;
        quint64 rootOwner = 0;
        QString title;
        QString className;
    };
    virtual WindowInfo windowAtPoint(const QPoint &screenPoint) const = 0;

    // Raw events of the platform connection are handed to listeners (hook, injection).
    using EventListener = std::function<bool(void *nativeEvent)>;
    virtual int addEventListener(EventListener listener) = 0;
    virtual void removeEventListener(int id) = 0;
};
