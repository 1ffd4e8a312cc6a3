#pragma once
#include "platform/PlatformServices.h"

#include <QByteArray>

#include <memory>

class CanberraSoundPlayer;
class X11GlobalKeyHook;
class X11InputBackend;
class X11WindowSystem;

// The services of an X11 session: one platform Xlib connection shared by window lookup,
// injection and the global hook, and the libcanberra sound player. Without a display every
// service answers as unavailable.
class X11Platform
{
public:
    X11Platform();
    ~X11Platform();
    X11Platform(const X11Platform &) = delete;
    X11Platform &operator=(const X11Platform &) = delete;

    PlatformServices services();

    // Whether an X server answers at displayName (empty: $DISPLAY). Asked before the GUI
    // library starts, which would abort without one.
    static bool displayReachable(const QByteArray &displayName);

private:
    std::unique_ptr<X11WindowSystem> m_windowSystem;
    std::unique_ptr<X11InputBackend> m_input;
    std::unique_ptr<X11GlobalKeyHook> m_hook;
    std::unique_ptr<CanberraSoundPlayer> m_sound;
};
