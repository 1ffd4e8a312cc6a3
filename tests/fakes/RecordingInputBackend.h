#pragma once
#include "platform/InputBackend.h"

#include <QSet>
#include <QStringList>

// Records every window-system call of the sender as one readable line ("down 17",
// "focus 5", "clip hello"), tracks the modifiers its own key events hold, and refuses the
// focus to windows it was not told about.
class RecordingInputBackend : public InputBackend
{
public:
    QStringList log;
    QSet<quint64> focusableWindows;
    int modifiers = 0;
    QString clipboard = "before";
    bool clipboardWorks = true;
    bool throwOnKey = false; // simulates a failure deep inside the window system
    WindowSystem::WindowInfo windowHere;
    QPoint pointer;

    bool keyDown(int virtualKey) override;
    bool keyUp(int virtualKey) override;
    bool buttonDown(int button) override;
    bool buttonUp(int button) override;
    bool moveRelative(int dx, int dy) override;
    bool moveTo(const QPoint &screenPoint) override;
    bool wheel(int amount) override;
    int heldModifiers() override { return modifiers; }
    QPoint pointerPosition() override { return pointer; }
    bool keyMessage(quint64 window, int virtualKey, bool press, bool alt, bool wait) override;
    bool charMessage(quint64 window, char32_t character, bool alt, bool wait) override;
    bool activateWindow(quint64 window) override;
    WindowSystem::WindowInfo windowAtPoint(const QPoint &screenPoint) override;
    bool setClipboardText(const QString &text) override;
    bool waitForPasteRequest(int timeoutMs) override;
    void sleepMs(int ms) override;

private:
    void trackModifier(int virtualKey, bool down);
};
