/*
 * Pastes text, plays key, mouse and message codes, and picks a target window under a point, all
 * through the InputBackend calls. The paste and code operations follow one path: activate the
 * target if asked, pause, act, pause, then return the focus to the window stored by setMainWindow.
 * They give 0 for success and -1 for failure, and an exception also ends as -1. Multi-part
 * operations (SendCodes, PasteTextPerChar) take the focus once for the whole run and call the
 * single-step code with its own focus handling switched off. setMainWindow must have run first,
 * since a focus return with window 0 counts as a failure.
 */
#include "DesktopSender.h"

#include "actions/CodeList.h"
#include "platform/InputBackend.h"
#include "platform/KeyCodeTable.h"

#include <QStringList>

#include <utility>

namespace {
constexpr int kShift = 16, kCtrl = 17, kAlt = 18, kRight = 39, kV = 86;
// How long a per-character paste waits for the target to fetch one character before the
// clipboard changes to the next; a target that never asks costs this once per character.
constexpr int kPasteRequestTimeoutMs = 500;
// A window activates itself when clicked (Qt does without a window manager): it gets this long
// to do so before the focus goes back to the keyboard, which it would otherwise take again.
constexpr int kClickSettleMs = 150;

// Runs an operation so that nothing thrown inside it ever reaches the caller.
template<typename F> int guarded(F &&operation) noexcept
{
    try {
        return operation();
    } catch (...) {
        return -1;
    }
}
} // namespace

DesktopSender::DesktopSender(InputBackend &backend)
    : m_backend(backend)
{}

int DesktopSender::focusStep(quint64 window)
{
    return window != 0 && m_backend.activateWindow(window) ? 0 : -1;
}

int DesktopSender::undoFocusStep(bool refocus)
{
    // Nothing stays attached on this window system; only the focus has to come back.
    if (!refocus)
        return 0;
    return giveFocusBack() ? 0 : -1;
}

bool DesktopSender::giveFocusBack()
{
    // The callback below runs whatever the outcome here, so the returned value, not the callback,
    // tells whether the keyboard window was activated.
    const bool given = m_mainWindow != 0 && m_backend.activateWindow(m_mainWindow);
    if (focusReturned)
        focusReturned();
    return given;
}

void DesktopSender::pause(int delay)
{
    if (delay > 0)
        m_backend.sleepMs(delay);
}

bool DesktopSender::press(int virtualKey)
{
    // The release is sent only when the press succeeded.
    return m_backend.keyDown(virtualKey) && m_backend.keyUp(virtualKey);
}

QStringList DesktopSender::characters(const QString &text)
{
    QStringList pieces;
    // Walks UTF-16 units and takes two where they belong together: "a\r\nb" gives three pieces,
    // "a", the line break and "b". A surrogate or CR without its partner becomes a piece of its
    // own.
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            length = 2;
        else if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            length = 2;
        pieces << text.mid(i, length);
        i += length;
    }
    return pieces;
}

int DesktopSender::pasteOne(quint64 window, const QString &text, const Options &options, bool waitForTarget)
{
    if (window == 0 || text.isEmpty())
        return -1;
    if (options.Focus && focusStep(window) != 0)
        return -1;
    pause(options.Delay);
    int released = 0;
    // A modifier still held would join the Ctrl+V below, so that Shift, for example, made it
    // Ctrl+Shift+V. Only keys whose release succeeded are noted in released, and only those are
    // pressed again later.
    if (options.ReleaseModifiers) {
        const int held = m_backend.heldModifiers();
        const std::pair<int, int> order[] = {
            {InputBackend::Alt, kAlt}, {InputBackend::Control, kCtrl}, {InputBackend::Shift, kShift}};
        for (const auto &[bit, key] : order)
            if ((held & bit) && m_backend.keyUp(key))
                released |= bit;
    }
    int result = 0;
    if (!m_backend.setClipboardText(text))
        result = -1;
    if (result == 0) {
        // Right is typed before Ctrl goes down, as otherwise the target would see Ctrl+Right. Its
        // result does not affect the paste.
        if (options.RightFirst)
            press(kRight);
        // Ctrl goes up even when V could not be typed, so that it never stays held.
        const bool ctrlDown = m_backend.keyDown(kCtrl);
        const bool typed = ctrlDown && press(kV);
        if (ctrlDown)
            m_backend.keyUp(kCtrl);
        if (!typed)
            result = -1;
        else if (waitForTarget)
            m_backend.waitForPasteRequest(kPasteRequestTimeoutMs);
    }
    // Runs also when the clipboard or the typing failed, so the modifiers released above do not
    // stay up. The order is the reverse of the release.
    if (options.RestoreModifiers) {
        const std::pair<int, int> order[] = {
            {InputBackend::Shift, kShift}, {InputBackend::Control, kCtrl}, {InputBackend::Alt, kAlt}};
        for (const auto &[bit, key] : order)
            if (released & bit)
                m_backend.keyDown(key);
    }
    pause(options.Delay);
    // A failed focus return makes the result -1 even when the text was pasted.
    if (options.Focus && undoFocusStep(options.Refocus) != 0)
        result = -1;
    return result;
}

int DesktopSender::PasteText(quint64 window, const QString &text, const Options &options)
{
    return guarded([&] { return pasteOne(window, text, options, false); });
}

int DesktopSender::PasteTextPerChar(quint64 window, const QString &text, const Options &options)
{
    return guarded([&] {
        // Empty text is refused before the focus moves.
        if (text.isEmpty() || focusStep(window) != 0)
            return -1;
        // The focus is already on the target, so pasteOne must neither take it nor hand it back
        // between pieces. The other options, delay included, still apply to each piece.
        Options each = options;
        each.Focus = false;
        int result = 0;
        for (const QString &piece : characters(text)) {
            // Stops at the first failure; pieces pasted before it stay in the target, and the
            // focus return after the loop still runs.
            if (pasteOne(window, piece, each, true) != 0) {
                result = -1;
                break;
            }
        }
        if (undoFocusStep(options.Refocus) != 0)
            result = -1;
        return result;
    });
}

int DesktopSender::SendCodes(quint64 window, const QString &codes, int delay, bool refocus)
{
    return guarded([&] {
        const QStringList items = CodeList::items(codes);
        if (items.isEmpty())
            return -1;
        // The whole list is checked before the focus moves, so a list found invalid here sends
        // nothing. The focus is taken only when the check says the list needs it.
        const CodeList::PreCheck check = CodeList::preCheck(items);
        if (check == CodeList::PreCheck::Invalid)
            return -1;
        const bool needFocus = check == CodeList::PreCheck::NeedFocus;
        if (needFocus && focusStep(window) != 0)
            return -1;
        int result = 0;
        for (const QString &item : items) {
            if (!CodeList::isValid(item)) {
                result = -1;
                break;
            }
            // Each code is sent with focus off, because the list holds it already; refocus then
            // has no effect inside those calls. The delay is kept before and after each code, so
            // two accepted codes with a delay of 50 wait 4 x 50 = 200 ms.
            const CodeList::Code code = CodeList::decode(item);
            switch (code.family) {
            case 1: result = KeyInputCode(window, code.a, code.b, code.c, false, delay, refocus); break;
            case 2: result = MouseCode(window, code.a, code.b, code.c, false, delay, refocus); break;
            case 3: result = MessageCode(window, code.a, code.b, code.c, false, false, delay, refocus); break;
            case 4: result = MessageCode(window, code.a, code.b, code.c, true, false, delay, refocus); break;
            default: result = -1; break;
            }
            if (result != 0)
                break;
        }
        // The focus comes back also after a code that failed.
        if (needFocus && undoFocusStep(refocus) != 0)
            result = -1;
        return result;
    });
}

int DesktopSender::keyInput(int a, int virtualKey)
{
    // Values 0 and 1 first map the key to its generic modifier and refuse a key that has none.
    // Values 2, 3 and 4 send the key as given: down, up, or both. A key put down by 0 or 2 is not
    // released here; a later code has to do that.
    switch (a) {
    case 0: { // apply: only the generic modifier keys
        const int modifier = KeyCodeTable::genericModifier(virtualKey);
        return modifier != 0 && m_backend.keyDown(modifier) ? 0 : -1;
    }
    case 1: { // unapply
        const int modifier = KeyCodeTable::genericModifier(virtualKey);
        return modifier != 0 && m_backend.keyUp(modifier) ? 0 : -1;
    }
    case 2: return m_backend.keyDown(virtualKey) ? 0 : -1;
    case 3: return m_backend.keyUp(virtualKey) ? 0 : -1;
    case 4: return press(virtualKey) ? 0 : -1;
    default: return -1;
    }
}

int DesktopSender::KeyInputCode(quint64 window, int a, int b, int c, bool focus, int delay, bool refocus)
{
    return guarded([&] {
        if (window == 0 || a < 0 || a > 4)
            return -1;
        if (focus && focusStep(window) != 0)
            return -1;
        pause(delay);
        // b and c are the high and low hexadecimal digits of the virtual key: b = 5, c = 6 gives
        // 16 * 5 + 6 = 86, which is kV.
        int result = keyInput(a, 16 * b + c);
        pause(delay);
        if (focus && undoFocusStep(refocus) != 0)
            result = -1;
        return result;
    });
}

int DesktopSender::mouseAction(int a, int b, int c)
{
    // b selects the kind of action: 1 a button, 2 a pointer move, 3 the wheel. For a button, c is
    // its number and a says press (2) or release (3).
    if (b == 1) {
        if (c < 1 || c > 3)
            return -1;
        if (a == 2)
            return buttonDown(c) ? 0 : -1;
        if (a == 3)
            return m_backend.buttonUp(c) ? 0 : -1;
        return -1;
    }
    if (b == 2) {
        // The step doubles with a: 0 moves by 1, 3 by 8, and 15 or more by 32768. The bound also
        // keeps the shift count valid, as a negative a counts as 0.
        const int step = 1 << qBound(0, a, 15);
        int dx = 0, dy = 0;
        // Directions lie as on a numeric keypad: 8 is up, 2 down, 4 left, 6 right and the odd
        // corners are diagonals; 5 is refused.
        switch (c) {
        case 4: dx = -step; break;
        case 6: dx = step; break;
        case 8: dy = -step; break;
        case 2: dy = step; break;
        case 7:
            dx = -step;
            dy = -step;
            break;
        case 9:
            dx = step;
            dy = -step;
            break;
        case 1:
            dx = -step;
            dy = step;
            break;
        case 3:
            dx = step;
            dy = step;
            break;
        default: return -1;
        }
        // A diagonal is two moves, the horizontal one first.
        if (dx != 0 && !m_backend.moveRelative(dx, 0))
            return -1;
        if (dy != 0 && !m_backend.moveRelative(0, dy))
            return -1;
        return 0;
    }
    if (b == 3) {
        // Here a multiplies the amount, and 0 counts as 1: a = 0 and a = 1 both give 120, a = 3
        // gives 360.
        const int amount = a == 0 ? 120 : 120 * a;
        if (c != 1 && c != 2)
            return -1;
        // Button 1 is clicked before the wheel turns, and a failed click stops the turn. The
        // direction is checked earlier, so a bad c clicks nothing.
        if (!buttonDown(1) || !m_backend.buttonUp(1))
            return -1;
        return m_backend.wheel(c == 1 ? amount : -amount) ? 0 : -1;
    }
    return -1;
}

bool DesktopSender::buttonDown(int button)
{
    // Presses go through this method rather than straight to the backend, because the keyboard
    // must hear of a click before it arrives. A new kind of click has to do the same.
    if (beforeClick)
        beforeClick();
    return m_backend.buttonDown(button);
}

int DesktopSender::MouseCode(quint64 window, int a, int b, int c, bool focus, int delay, bool refocus)
{
    return guarded([&] {
        // For moves and the wheel a is a size, so the limit of 4 applies only to the other kinds.
        // The window is used for nothing but the focus step.
        if (b != 2 && b != 3 && a > 4)
            return -1;
        if (focus && focusStep(window) != 0)
            return -1;
        pause(delay);
        int result = mouseAction(a, b, c);
        pause(delay);
        if (focus && undoFocusStep(refocus) != 0)
            result = -1;
        return result;
    });
}

int DesktopSender::message(quint64 window, int a, int code, bool post)
{
    const bool wait = !post;
    // Read once, so the down and up messages of one code carry the same Alt flag. From 2 upwards,
    // odd values of a pass that flag and even ones pass false.
    const bool alt = m_backend.heldModifiers() & InputBackend::Alt;
    switch (a) {
    case 0: // wm_char
    case 1: // wm_syschar
        return m_backend.charMessage(window, char32_t(code), alt, wait) ? 0 : -1;
    case 2: return m_backend.keyMessage(window, code, true, false, wait) ? 0 : -1;
    case 3: return m_backend.keyMessage(window, code, true, alt, wait) ? 0 : -1;
    case 4:
        return m_backend.keyMessage(window, code, true, false, wait)
                && m_backend.keyMessage(window, code, false, false, wait)
            ? 0
            : -1;
    case 5:
        return m_backend.keyMessage(window, code, true, alt, wait)
                && m_backend.keyMessage(window, code, false, alt, wait)
            ? 0
            : -1;
    case 6: return m_backend.keyMessage(window, code, false, false, wait) ? 0 : -1;
    case 7: return m_backend.keyMessage(window, code, false, alt, wait) ? 0 : -1;
    default: return -1;
    }
}

int DesktopSender::MessageCode(quint64 window, int a, int b, int c, bool post, bool focus, int delay, bool refocus)
{
    return guarded([&] {
        if (window == 0 || a < 0 || a > 7)
            return -1;
        if (focus && focusStep(window) != 0)
            return -1;
        pause(delay);
        // The same two digits as in KeyInputCode, but for a = 0 or 1 the number is a character: b
        // = 6, c = 1 gives 97, the letter "a".
        int result = message(window, a, 16 * b + c, post);
        pause(delay);
        if (focus && undoFocusStep(refocus) != 0)
            result = -1;
        return result;
    });
}

quint64 DesktopSender::WindowAtPoint(const QPoint &screenPoint, QString *title, QString *className)
{
    try {
        if (title)
            title->clear();
        if (className)
            className->clear();
        const WindowSystem::WindowInfo under = m_backend.windowAtPoint(screenPoint);
        if (under.rootOwner != 0 && isOwnWindow && isOwnWindow(under.rootOwner)) {
            // Our own window is no target, and a click there would select our own key again.
            giveFocusBack();
            return 0;
        }
        // The click lets the window there take the focus and place its caret.
        m_backend.moveTo(screenPoint);
        buttonDown(1);
        m_backend.buttonUp(1);
        m_backend.sleepMs(kClickSettleMs);
        // Looked up again after the click and the wait, so title, class and handle describe what
        // stands at the point now.
        const WindowSystem::WindowInfo info = m_backend.windowAtPoint(screenPoint);
        if (info.rootOwner != 0) {
            if (title)
                *title = info.title.left(255);
            if (className)
                *className = info.className.left(255);
        }
        // Without the focus back on the keyboard the pick counts as failed, even if a window was
        // found.
        if (!giveFocusBack())
            return 0;
        return info.rootOwner;
    } catch (...) {
        return 0;
    }
}

QPoint DesktopSender::pointerPosition()
{
    try {
        return m_backend.pointerPosition();
    } catch (...) {
        // A failure gives the point (0, 0), which callers cannot tell from a real position there.
        return {};
    }
}

int DesktopSender::postKeyDownUp(quint64 window, int virtualKey)
{
    return guarded([&] {
        if (window == 0)
            return -1;
        // Down, then up, with no Alt flag and without waiting for the target; the up message is
        // sent only if the down one succeeded.
        return m_backend.keyMessage(window, virtualKey, true, false, false)
                && m_backend.keyMessage(window, virtualKey, false, false, false)
            ? 0
            : -1;
    });
}

int DesktopSender::postKeyDown(quint64 window, int virtualKey)
{
    return guarded(
        [&] { return window != 0 && m_backend.keyMessage(window, virtualKey, true, false, false) ? 0 : -1; });
}

int DesktopSender::postChar(quint64 window, uint codePoint)
{
    return guarded(
        [&] { return window != 0 && m_backend.charMessage(window, char32_t(codePoint), false, false) ? 0 : -1; });
}
