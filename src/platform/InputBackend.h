#pragma once
#include "platform/WindowSystem.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>

// What the sender needs from the window system: system-wide key and mouse input, key
// messages to one window, the focus step, the clipboard and sleeping. Key codes are
// virtual-key codes; window handles are native window ids. Every operation reports success.
class InputBackend
{
public:
    virtual ~InputBackend() = default;

    enum Modifier { Shift = 1, Control = 2, Alt = 4 };

    // Input as if from the physical devices, delivered wherever the focus or pointer is.
    virtual bool keyDown(int virtualKey) = 0;
    virtual bool keyUp(int virtualKey) = 0;
    virtual bool buttonDown(int button) = 0; // 1 left, 2 middle, 3 right
    virtual bool buttonUp(int button) = 0;
    virtual bool moveRelative(int dx, int dy) = 0;
    virtual bool moveTo(const QPoint &screenPoint) = 0;
    // One wheel turn of the signed amount (120 units a notch, positive away from the user).
    virtual bool wheel(int amount) = 0;
    virtual int heldModifiers() = 0; // Modifier bits
    virtual QPoint pointerPosition() = 0;

    // Key and character events handed straight to one window, focused or not. With wait the
    // call returns once the server has passed them on; otherwise at once.
    virtual bool keyMessage(quint64 window, int virtualKey, bool press, bool alt, bool wait) = 0;
    virtual bool charMessage(quint64 window, char32_t character, bool alt, bool wait) = 0;

    // Gives the keyboard focus to a window and waits until it has arrived; false when the
    // window does not exist or the focus did not arrive.
    virtual bool activateWindow(quint64 window) = 0;
    virtual WindowSystem::WindowInfo windowAtPoint(const QPoint &screenPoint) = 0;

    // The clipboard, owned by this program after the call.
    virtual bool setClipboardText(const QString &text) = 0;
    // Waits, up to the time-out, until some application has asked for the clipboard's text
    // since it was last set. False when nobody asked in time.
    virtual bool waitForPasteRequest(int timeoutMs) = 0;

    // Sleeps, still answering the window system (clipboard requests, focus messages).
    virtual void sleepMs(int ms) = 0;
};
