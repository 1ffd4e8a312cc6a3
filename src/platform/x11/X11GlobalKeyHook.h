#pragma once
#include "../GlobalKeyHook.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <utility>

class X11WindowSystem;
union _XEvent;

// The global hook on X11: a passive grab on the root window of the platform connection for
// every key code of a hooked key, once per lock combination (none, CapsLock, NumLock, both).
// Detectable auto-repeat on that connection, and the keys held, make one press of one key.
class X11GlobalKeyHook : public GlobalKeyHook
{
public:
    explicit X11GlobalKeyHook(X11WindowSystem &system);
    ~X11GlobalKeyHook() override;

    bool install(const QList<int> &virtualKeys, KeyHandler handler, QStringList *refused) override;
    void uninstall() override;
    bool isInstalled() const override { return m_listener != 0; }
    bool isKeyDown(quint32 nativeKeyCode) const override;

private:
    bool handleEvent(_XEvent *event);
    unsigned numLockMask() const;

    X11WindowSystem &m_system;
    KeyHandler m_handler;
    int m_listener = 0;
    bool m_detectableRepeat = false;
    QHash<unsigned, int> m_keyCodes;              // grabbed key code -> virtual-key code
    QList<std::pair<unsigned, unsigned>> m_grabs; // key code, modifiers
    QSet<unsigned> m_held;                        // grabbed key codes now down
};
