#pragma once
#include "platform/InputBackend.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

struct _XDisplay;
class X11ClipboardWatcher;
class X11FocusStep;
class X11WindowSystem;

// Injection through XTest, key events through XSendEvent and the focus step, all on the
// platform's own connection; the clipboard through Qt, which keeps us its owner.
class X11InputBackend : public InputBackend
{
public:
    // Without a window system of ours (no display) every operation reports failure.
    explicit X11InputBackend(X11WindowSystem *windowSystem);
    ~X11InputBackend() override;

    bool keyDown(int virtualKey) override;
    bool keyUp(int virtualKey) override;
    bool buttonDown(int button) override;
    bool buttonUp(int button) override;
    bool moveRelative(int dx, int dy) override;
    bool moveTo(const QPoint &screenPoint) override;
    bool wheel(int amount) override;
    int heldModifiers() override;
    QPoint pointerPosition() override;
    bool keyMessage(quint64 window, int virtualKey, bool press, bool alt, bool wait) override;
    bool charMessage(quint64 window, char32_t character, bool alt, bool wait) override;
    bool activateWindow(quint64 window) override;
    WindowSystem::WindowInfo windowAtPoint(const QPoint &screenPoint) override;
    bool setClipboardText(const QString &text) override;
    bool waitForPasteRequest(int timeoutMs) override;
    void sleepMs(int ms) override;

private:
    struct KeyPlace {
        unsigned char keycode = 0;
        bool shift = false;
    };
    KeyPlace placeOf(quint32 keysym) const;
    // Where the keysym is on the keymap, else a spare key code bound to it; none when no key
    // code is free.
    KeyPlace placeOrSpareOf(quint32 keysym);
    unsigned char bindSpareKeycode(quint32 keysym);
    void releaseSpareKeycode(unsigned char keycode);
    void releaseIdleSpareKeycodes();
    bool fakeKeysym(quint32 keysym, bool press);
    bool fakeButton(unsigned int button, bool press);
    bool keyEvent(quint64 window, quint32 keysym, bool press, bool alt, bool wait);
    void afterEvent();

    X11WindowSystem *m_windowSystem;
    _XDisplay *m_display;
    std::unique_ptr<X11FocusStep> m_focus;
    std::unique_ptr<X11ClipboardWatcher> m_clipboardWatcher;
    int m_requestsAtSet = 0;
    // Keysyms bound to spare key codes. A binding outlives its key event for a while: receivers
    // fetch the keymap when they get round to the change, which may be after the event.
    QHash<quint32, unsigned char> m_spareKeys;
    QSet<quint32> m_heldSpareKeys;
    QPointer<QTimer> m_spareKeyTimer;
    qint64 m_lastButtonMs = 0;
};
