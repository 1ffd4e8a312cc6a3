/*
 * Turns chosen keys into press and release callbacks that work whichever window has the focus.
 * install() grabs matching key codes on the root window, records them in m_keyCodes and then
 * registers handleEvent() as a listener of the window system, whose event loop feeds it.
 * handleEvent() looks the key code up there and uses m_held to report a held key once. uninstall()
 * undoes all of this; it starts each install() and ends the object's life, so the window system
 * must outlive the hook.
 */
#include "X11GlobalKeyHook.h"

#include "../KeyCodeTable.h"
#include "X11WindowSystem.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
// The error of the last request, trapped while grabbing: a grab another client holds fails
// with BadAccess and must only skip that one key.
int g_trappedError = 0;
int trapError(Display *, XErrorEvent *event)
{
    g_trappedError = event->error_code;
    return 0;
}
} // namespace

X11GlobalKeyHook::X11GlobalKeyHook(X11WindowSystem &system)
    : m_system(system)
{}

X11GlobalKeyHook::~X11GlobalKeyHook()
{
    uninstall();
}

// NumLock has no fixed modifier bit, so the server's table is searched: 8 rows of max_keypermod
// key codes, one row per modifier. Found in row 4, it gives 1 << 4 = 16; with no NumLock key the
// result is 0.
unsigned X11GlobalKeyHook::numLockMask() const
{
    Display *display = m_system.display();
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    unsigned mask = 0;
    XModifierKeymap *map = XGetModifierMapping(display);
    if (!map)
        return 0;
    // Unused slots of the table hold 0, so a key code of 0 must not be searched for: it would
    // match one of them.
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                mask = 1u << modifier;
    XFreeModifiermap(map);
    return mask;
}

bool X11GlobalKeyHook::install(const QList<int> &virtualKeys, KeyHandler handler, QStringList *refused)
{
    uninstall();
    Display *display = m_system.display();
    if (!display)
        return false;
    m_handler = std::move(handler);

    Bool supported = False;
    m_detectableRepeat = XkbSetDetectableAutoRepeat(display, True, &supported) && supported;

    const unsigned numLock = numLockMask();
    // A passive grab matches the modifier state exactly, so a grab for 0 alone would miss the key
    // while CapsLock is on. With NumLock at 16 the masks are 0, 2, 16 and 18; without it the last
    // two repeat the first two and are left out.
    const unsigned locks[] = {0u, unsigned(LockMask), numLock, unsigned(LockMask) | numLock};
    const int lockCount = numLock ? 4 : 2;
    const Window root = DefaultRootWindow(display);

    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    // Errors of earlier requests are delivered here, before the trap is set, so that they are not
    // mistaken for refused grabs.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(trapError);
    // Tells a refusal from an empty selection: 0 attempted still installs, 8 attempted with none
    // granted fails.
    int attempted = 0;
    for (int code = minCode; code <= maxCode; ++code) {
        const KeySym keysym = XkbKeycodeToKeysym(display, KeyCode(code), 0, 0);
        if (keysym == NoSymbol)
            continue;
        const int vk = KeyCodeTable::virtualKeyForKeysym(quint32(keysym));
        if (vk <= 0 || !virtualKeys.contains(vk))
            continue;
        bool any = false;
        for (int i = 0; i < lockCount; ++i) {
            g_trappedError = 0;
            ++attempted;
            XGrabKey(display, code, locks[i], root, False, GrabModeAsync, GrabModeAsync);
            // XGrabKey only queues a request; the round trip brings its error back now, while code
            // and locks[i] still name the grab that failed.
            XSync(display, False);
            if (g_trappedError != 0) {
                if (refused)
                    refused->append(
                        QStringLiteral("key %1 (key code %2, modifiers %3)").arg(vk).arg(code).arg(locks[i]));
                continue;
            }
            m_grabs.append({unsigned(code), locks[i]});
            any = true;
        }
        if (any)
            m_keyCodes.insert(unsigned(code), vk);
    }
    XSetErrorHandler(previous);
    // A hook that could take none of its keys (another program holds them all) is no hook.
    if (attempted > 0 && m_grabs.isEmpty())
        return false;

    m_listener = m_system.addEventListener([this](void *event) { return handleEvent(static_cast<XEvent *>(event)); });
    return true;
}

void X11GlobalKeyHook::uninstall()
{
    Display *display = m_system.display();
    if (display && !m_grabs.isEmpty()) {
        const Window root = DefaultRootWindow(display);
        for (const auto &grab : std::as_const(m_grabs))
            XUngrabKey(display, int(grab.first), grab.second, root);
        XFlush(display);
    }
    m_grabs.clear();
    m_keyCodes.clear();
    m_held.clear();
    if (m_listener != 0)
        m_system.removeEventListener(m_listener);
    m_listener = 0;
}

bool X11GlobalKeyHook::handleEvent(XEvent *event)
{
    if (event->type != KeyPress && event->type != KeyRelease)
        return false;
    const unsigned code = event->xkey.keycode;
    const auto it = m_keyCodes.constFind(code);
    if (it == m_keyCodes.constEnd())
        return false; // keys that are not hooked are not taken (seen only during an active grab)
    const int vk = it.value();
    if (event->type == KeyPress) {
        // Press, press, press, release of one key calls the handler twice: once for down, once for
        // up.
        if (m_held.contains(code))
            return true; // auto-repeat of a held key
        m_held.insert(code);
        if (m_handler)
            m_handler(vk, false);
        return true;
    }
    // Without detectable auto-repeat the server sends a release before every repeated press.
    if (!m_detectableRepeat && isKeyDown(code))
        return true;
    m_held.remove(code);
    if (m_handler)
        m_handler(vk, true);
    return true;
}

bool X11GlobalKeyHook::isKeyDown(quint32 nativeKeyCode) const
{
    Display *display = m_system.display();
    if (!display || nativeKeyCode == 0 || nativeKeyCode > 255)
        return false;
    // One bit per key code: code 38 is bit 6 of byte 4. This is the server's state now, not at the
    // time of an event, which lets handleEvent() recognise the release of an auto-repeat.
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return (keys[nativeKeyCode / 8] >> (nativeKeyCode % 8)) & 1;
}
