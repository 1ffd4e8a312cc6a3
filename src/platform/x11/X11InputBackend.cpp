/*
 * Carries out key, button, pointer and clipboard operations on an X server. Virtual keys become
 * keysyms and then key codes, either from the keymap or from a spare code bound for the purpose,
 * and go out through XTest or, for a single window, XSendEvent. After each XTest event
 * afterEvent() syncs, lets Qt run and pauses, so timers and listeners can run in the middle of an
 * operation. A null m_display makes the injecting operations fail. For a paste, setClipboardText()
 * must come before waitForPasteRequest(), which compares against the request count it stored.
 */
#include "X11InputBackend.h"

#include "X11ClipboardWatcher.h"
#include "X11FocusStep.h"
#include "X11WindowSystem.h"
#include "platform/KeyCodeTable.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
// Receivers merge events that come too close: a key's down and up, a click and a move.
constexpr int kKeyGapMs = 3;
constexpr int kButtonToMotionMs = 20;
// How long a spare key code keeps its keysym after the key went up.
constexpr int kSpareKeyHoldMs = 3000;

// A monotonic clock that starts at its first use, so a change of the system time cannot stretch or
// skip the wait between a button and a motion.
qint64 nowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// Serves timers, sockets and clipboard requests while an operation is under way; user input to our
// own windows stays queued. Slots run from here can call back into this object, so its state must
// be consistent before each call.
void letQtRun()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

X11InputBackend::X11InputBackend(X11WindowSystem *windowSystem)
    : m_windowSystem(windowSystem)
    , m_display(windowSystem ? windowSystem->display() : nullptr)
{
    if (!m_display)
        return;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor)) {
        m_display = nullptr; // no injection possible: every operation reports failure
        return;
    }
    XTestGrabControl(m_display, True); // our events pass even while another client grabs the server
    m_focus = std::make_unique<X11FocusStep>(m_display);
    m_clipboardWatcher = std::make_unique<X11ClipboardWatcher>(XInternAtom(m_display, "CLIPBOARD", False),
                                                               XInternAtom(m_display, "TARGETS", False),
                                                               XInternAtom(m_display, "TIMESTAMP", False));
    if (auto *app = QCoreApplication::instance()) {
        app->installNativeEventFilter(m_clipboardWatcher.get());
        m_spareKeyTimer = new QTimer(app); // goes with the application, before this back end
        m_spareKeyTimer->setSingleShot(true);
        m_spareKeyTimer->setInterval(kSpareKeyHoldMs);
        QObject::connect(m_spareKeyTimer, &QTimer::timeout, [this] { releaseIdleSpareKeycodes(); });
    }
}

X11InputBackend::~X11InputBackend()
{
    if (m_clipboardWatcher && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_clipboardWatcher.get());
    if (m_display) {
        // The keymap belongs to the server and a changed entry outlives the connection, so the
        // bindings of keys still held are given back here too.
        m_heldSpareKeys.clear();
        releaseIdleSpareKeycodes();
    }
}

// Unbinds the spare key codes whose keys are up. A held one must stay: without its entry in
// m_spareKeys, the key-up could not find the code that was pressed, and the key would remain down.
// The key-up restarts the timer, which brings such a binding back here later.
void X11InputBackend::releaseIdleSpareKeycodes()
{
    for (auto it = m_spareKeys.begin(); it != m_spareKeys.end();) {
        if (m_heldSpareKeys.contains(it.key())) {
            ++it;
            continue;
        }
        releaseSpareKeycode(it.value());
        it = m_spareKeys.erase(it);
    }
}

// The sync comes first so that the server has processed the event before the gap begins; otherwise
// two events could still leave the output buffer together.
void X11InputBackend::afterEvent()
{
    XSync(m_display, False);
    letQtRun();
    QThread::msleep(kKeyGapMs);
}

// XKeysymToKeycode() may find the keysym on any group or level, but injection here can add only
// Shift. So the key code is accepted only if the keysym is on the first group, plain or shifted:
// on a US layout "1" gives no Shift and "!" gives the same key with Shift. A key code of 0 means
// not found.
X11InputBackend::KeyPlace X11InputBackend::placeOf(quint32 keysym) const
{
    const KeyCode keycode = XKeysymToKeycode(m_display, keysym);
    if (keycode == 0)
        return {};
    if (XkbKeycodeToKeysym(m_display, keycode, 0, 0) == keysym)
        return {keycode, false};
    // The second level of a keypad key belongs to NumLock, not to Shift (Shift+KP_Insert is
    // Insert with Shift, a paste); such keysyms go through a spare key code instead.
    const bool keypad = keysym >= XK_KP_Space && keysym <= XK_KP_Equal;
    if (!keypad && XkbKeycodeToKeysym(m_display, keycode, 0, 1) == keysym)
        return {keycode, true};
    return {}; // only on another group or level: treat as absent
}

// Binds the keysym to a key code that has no keysym in any column, searching from the highest code
// down, and returns 0 when there is none. Codes already in m_spareKeys are passed over as well.
unsigned char X11InputBackend::bindSpareKeycode(quint32 keysym)
{
    int minKeycode = 0, maxKeycode = 0, perKeycode = 0;
    XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
    KeySym *map = XGetKeyboardMapping(m_display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    if (!map)
        return 0;
    unsigned char spare = 0;
    for (int keycode = maxKeycode; keycode >= minKeycode && spare == 0; --keycode) {
        bool empty = true;
        // The map has one row of perKeycode entries for each key code, starting at minKeycode:
        // with a minimum of 8 and 7 entries per code, the row of code 10 starts at index 14.
        for (int i = 0; i < perKeycode && empty; ++i)
            empty = map[(keycode - minKeycode) * perKeycode + i] == NoSymbol;
        if (empty && !m_spareKeys.values().contains(static_cast<unsigned char>(keycode)))
            spare = static_cast<unsigned char>(keycode);
    }
    XFree(map);
    if (spare == 0)
        return 0;
    // The same keysym on both levels keeps the character the same whether or not Shift is held;
    // with one entry, a letter would change case under Shift.
    KeySym symbols[2] = {KeySym(keysym), KeySym(keysym)};
    XChangeKeyboardMapping(m_display, spare, 2, symbols, 1);
    // The server must know the binding before an event that uses the key code is sent.
    XSync(m_display, False);
    return spare;
}

void X11InputBackend::releaseSpareKeycode(unsigned char keycode)
{
    // A single NoSymbol empties the key code, so the search in bindSpareKeycode() can pick it
    // again.
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(m_display, keycode, 1, &none, 1);
    XSync(m_display, False);
}

X11InputBackend::KeyPlace X11InputBackend::placeOrSpareOf(quint32 keysym)
{
    // An existing binding is used again, so a repeated character does not take up another spare
    // key code.
    if (m_spareKeys.contains(keysym))
        return {m_spareKeys.value(keysym), false};
    KeyPlace place = placeOf(keysym);
    if (place.keycode != 0)
        return place;
    // Missing from the keymap: borrow an unused key code; when none is left, take back the
    // bindings of keys that are up.
    place.keycode = bindSpareKeycode(keysym);
    if (place.keycode == 0) {
        releaseIdleSpareKeycodes();
        place.keycode = bindSpareKeycode(keysym);
    }
    if (place.keycode == 0)
        return {};
    m_spareKeys.insert(keysym, place.keycode);
    if (m_spareKeyTimer)
        m_spareKeyTimer->start();
    return place;
}

// Presses or releases the key of one keysym, with a temporary Shift where the keymap needs it.
// Returns false without sending an event when the keysym is 0 or has no key code.
bool X11InputBackend::fakeKeysym(quint32 keysym, bool press)
{
    if (!m_display || keysym == 0)
        return false;
    const bool spare = m_spareKeys.contains(keysym);
    if (spare && m_spareKeyTimer)
        m_spareKeyTimer->start(); // the binding stays a while after its last use
    if (!press) {
        // A release never binds a spare code: if the keysym has neither a binding nor a place on
        // the keymap, there is no key to let go.
        const unsigned char keycode = spare ? m_spareKeys.value(keysym) : placeOf(keysym).keycode;
        if (keycode == 0)
            return false;
        m_heldSpareKeys.remove(keysym);
        XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
        afterEvent();
        return true;
    }
    const KeyPlace place = placeOrSpareOf(keysym);
    if (place.keycode == 0)
        return false;
    // Marked as held before the event goes out, because afterEvent() can run the timer that
    // releases idle bindings.
    if (m_spareKeys.contains(keysym))
        m_heldSpareKeys.insert(keysym);
    const KeyCode shiftKey = XKeysymToKeycode(m_display, XK_Shift_L);
    // Shift is needed only around the press, where the character is decided: "!" becomes Shift
    // down, 1 down, Shift up, and the later release sends 1 alone. If Shift is already down, it is
    // neither pressed nor released here.
    const bool addShift = place.shift && shiftKey != 0 && !(heldModifiers() & Shift);
    if (addShift) {
        XTestFakeKeyEvent(m_display, shiftKey, True, CurrentTime);
        afterEvent();
    }
    XTestFakeKeyEvent(m_display, place.keycode, True, CurrentTime);
    afterEvent();
    if (addShift) {
        XTestFakeKeyEvent(m_display, shiftKey, False, CurrentTime);
        afterEvent();
    }
    return true;
}

bool X11InputBackend::keyDown(int virtualKey)
{
    return fakeKeysym(KeyCodeTable::keysymForVirtualKey(virtualKey), true);
}

bool X11InputBackend::keyUp(int virtualKey)
{
    return fakeKeysym(KeyCodeTable::keysymForVirtualKey(virtualKey), false);
}

bool X11InputBackend::fakeButton(unsigned int button, bool press)
{
    if (!m_display || !XTestFakeButtonEvent(m_display, button, press ? True : False, CurrentTime))
        return false;
    afterEvent();
    // Taken after the pause in afterEvent(), so the next motion measures its distance from the end
    // of the button event.
    m_lastButtonMs = nowMs();
    return true;
}

bool X11InputBackend::buttonDown(int button)
{
    // Buttons 4 and 5 are refused here since they mean wheel notches; wheel() calls fakeButton()
    // directly.
    return button >= 1 && button <= 3 && fakeButton(unsigned(button), true);
}

bool X11InputBackend::buttonUp(int button)
{
    return button >= 1 && button <= 3 && fakeButton(unsigned(button), false);
}

bool X11InputBackend::moveRelative(int dx, int dy)
{
    if (!m_display)
        return false;
    // A motion 5 ms after a button event sleeps for the remaining 15 ms; after 20 ms or more it
    // goes out at once.
    const qint64 sinceButton = nowMs() - m_lastButtonMs;
    if (sinceButton < kButtonToMotionMs)
        QThread::msleep(unsigned(kButtonToMotionMs - sinceButton));
    // The protocol carries 16-bit distances: 32768 would wrap round to the other edge.
    dx = qBound(-32767, dx, 32767);
    dy = qBound(-32767, dy, 32767);
    if (!XTestFakeRelativeMotionEvent(m_display, dx, dy, CurrentTime))
        return false;
    afterEvent();
    return true;
}

bool X11InputBackend::moveTo(const QPoint &screenPoint)
{
    if (!m_display)
        return false;
    const qint64 sinceButton = nowMs() - m_lastButtonMs;
    if (sinceButton < kButtonToMotionMs)
        QThread::msleep(unsigned(kButtonToMotionMs - sinceButton));
    // Screen -1 stands for the screen the pointer is on; the coordinates are absolute on it.
    if (!XTestFakeMotionEvent(m_display, -1, screenPoint.x(), screenPoint.y(), CurrentTime))
        return false;
    afterEvent();
    return true;
}

bool X11InputBackend::wheel(int amount)
{
    if (!m_display || amount == 0)
        return false;
    // Buttons 4 and 5 are one notch each; a part of a notch still turns the wheel once.
    const unsigned int button = amount > 0 ? 4 : 5;
    // Whole notches of 120: 300 gives 2, and 60 gives 0, which is raised to 1. Each notch is a
    // press and a release with a gap after both, so 10 notches take at least 60 ms.
    const int notches = qMax(1, qAbs(amount) / 120);
    for (int i = 0; i < notches; ++i)
        if (!fakeButton(button, true) || !fakeButton(button, false))
            return false;
    return true;
}

// Asks the server for the state, so the result covers keys held by the user as well as those
// injected here. Mod1 is taken as Alt.
int X11InputBackend::heldModifiers()
{
    if (!m_display)
        return 0;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return ((mask & ShiftMask) ? Shift : 0) | ((mask & ControlMask) ? Control : 0) | ((mask & Mod1Mask) ? Alt : 0);
}

QPoint X11InputBackend::pointerPosition()
{
    // Without a display the result is (0, 0), which a caller cannot tell from the top left corner.
    if (!m_display)
        return {};
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return {rootX, rootY};
}

// Sends a key event straight to one window, whatever has the focus. The server's key state does
// not change, so Shift and Alt must be written into the event itself. Clients can see that the
// event was sent by another client, and some ignore it.
bool X11InputBackend::keyEvent(quint64 window, quint32 keysym, bool press, bool alt, bool wait)
{
    if (!m_display || window == 0 || keysym == 0)
        return false;
    XWindowAttributes attributes;
    // Checks that the window still exists and supplies the root window the event must name.
    if (!XGetWindowAttributes(m_display, Window(window), &attributes))
        return false;
    // The receiver reads the key code through its own copy of the keymap: a character that is
    // not on the keyboard goes through a spare key code, whose binding outlives the event.
    const KeyPlace place = placeOrSpareOf(keysym);
    if (place.keycode == 0)
        return false;
    if (m_spareKeys.contains(keysym) && m_spareKeyTimer)
        m_spareKeyTimer->start();
    XKeyEvent event{};
    event.type = press ? KeyPress : KeyRelease;
    event.display = m_display;
    event.window = Window(window);
    event.root = attributes.root;
    event.subwindow = None;
    event.time = CurrentTime;
    event.x = event.y = 1;
    event.x_root = event.y_root = 1;
    event.state = (place.shift ? ShiftMask : 0) | (alt ? Mod1Mask : 0);
    event.keycode = place.keycode;
    event.same_screen = True;
    // With propagation on, a window where no client selects key events passes the event to its
    // nearest ancestor where one does. Success means that the request was formed, not that anyone
    // received the event.
    if (!XSendEvent(m_display, Window(window), True, press ? KeyPressMask : KeyReleaseMask,
                    reinterpret_cast<XEvent *>(&event)))
        return false;
    // Waiting ends when the server has processed the request; the receiver may handle the event
    // later.
    if (wait)
        XSync(m_display, False);
    else
        XFlush(m_display);
    return true;
}

bool X11InputBackend::keyMessage(quint64 window, int virtualKey, bool press, bool alt, bool wait)
{
    return keyEvent(window, KeyCodeTable::keysymForVirtualKey(virtualKey), press, alt, wait);
}

bool X11InputBackend::charMessage(quint64 window, char32_t character, bool alt, bool wait)
{
    const quint32 keysym = KeyCodeTable::keysymForCharacter(character);
    // The release is sent only if the press was, so a failed press leaves no stray key-up.
    return keyEvent(window, keysym, true, alt, wait) && keyEvent(window, keysym, false, alt, wait);
}

bool X11InputBackend::activateWindow(quint64 window)
{
    return m_focus && m_focus->activate(window);
}

WindowSystem::WindowInfo X11InputBackend::windowAtPoint(const QPoint &screenPoint)
{
    // Needs only the window system, so it still works when XTest is missing and m_display has been
    // cleared.
    return m_windowSystem ? m_windowSystem->windowAtPoint(screenPoint) : WindowSystem::WindowInfo{};
}

bool X11InputBackend::setClipboardText(const QString &text)
{
    // The clipboard belongs to the GUI application; a plain QCoreApplication has none.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // Requests counted up to now concern earlier contents and must not pass for the coming paste.
    m_requestsAtSet = m_clipboardWatcher ? m_clipboardWatcher->requests() : 0;
    return true;
}

bool X11InputBackend::waitForPasteRequest(int timeoutMs)
{
    if (!m_clipboardWatcher)
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (m_clipboardWatcher->requests() == m_requestsAtSet && !deadline.hasExpired()) {
        letQtRun();
        QThread::msleep(1);
    }
    letQtRun(); // let Qt answer the request it has just seen
    // Compared again rather than assumed, since the loop also ends on timeout and the last run of
    // Qt may have brought the request.
    return m_clipboardWatcher->requests() != m_requestsAtSet;
}

void X11InputBackend::sleepMs(int ms)
{
    // Clamped because a deadline of -1 would never expire. The loop body runs before the test, so
    // even 0 ms lets Qt run once; longer waits sleep at most 2 ms at a time to keep events served.
    QDeadlineTimer deadline(qMax(0, ms));
    do {
        letQtRun();
        const qint64 left = deadline.remainingTime();
        if (left > 0)
            QThread::msleep(unsigned(qMin<qint64>(left, 2)));
    } while (!deadline.hasExpired());
}
