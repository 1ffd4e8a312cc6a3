#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The system-wide keyboard hook: the listed keys are taken from every application (they never
// reach the focused one) and handed to the handler, one key-down per physical press and one
// key-up at its release; all other keys pass untouched.
class GlobalKeyHook
{
public:
    using KeyHandler = std::function<void(int virtualKey, bool released)>;

    virtual ~GlobalKeyHook() = default;

    // Takes the keys (virtual-key codes). Keys the window system refuses are skipped and
    // described in refused. False when the hook cannot work at all: no display, or every key
    // was refused.
    virtual bool install(const QList<int> &virtualKeys, KeyHandler handler, QStringList *refused) = 0;
    virtual void uninstall() = 0;
    virtual bool isInstalled() const = 0;

    // Whether a key (native key code of a key event) is physically held now; false when unknown.
    virtual bool isKeyDown(quint32 nativeKeyCode) const = 0;
};
