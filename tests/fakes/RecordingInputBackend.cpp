/*
 * Writes each input call as a line of log instead of performing it, and nearly always reports
 * success. Key events also update modifiers, the state that heldModifiers in the header gives
 * back, so a sender that asks sees the keys it pressed itself. Failures come only from what the
 * test sets: throwOnKey, clipboardWorks and focusableWindows.
 */
#include "RecordingInputBackend.h"

#include <stdexcept>

void RecordingInputBackend::trackModifier(int virtualKey, bool down)
{
    // Codes other than 16, 17 and 18 give bit 0, which leaves modifiers unchanged both ways. Down
    // 17 sets Control and up 17 clears it; a second down changes nothing, as presses are not
    // counted.
    const int bit = virtualKey == 16 ? Shift : virtualKey == 17 ? Control : virtualKey == 18 ? Alt : 0;
    modifiers = down ? (modifiers | bit) : (modifiers & ~bit);
}

bool RecordingInputBackend::keyDown(int virtualKey)
{
    // Thrown before the log line and the tracking, so a failed press leaves no trace. keyUp does
    // not look at the flag, so keys can still be released afterwards.
    if (throwOnKey)
        throw std::runtime_error("keyboard gone");
    log << QStringLiteral("down %1").arg(virtualKey);
    trackModifier(virtualKey, true);
    return true;
}

bool RecordingInputBackend::keyUp(int virtualKey)
{
    log << QStringLiteral("up %1").arg(virtualKey);
    trackModifier(virtualKey, false);
    return true;
}

bool RecordingInputBackend::buttonDown(int button)
{
    log << QStringLiteral("button down %1").arg(button);
    return true;
}

bool RecordingInputBackend::buttonUp(int button)
{
    log << QStringLiteral("button up %1").arg(button);
    return true;
}

bool RecordingInputBackend::moveRelative(int dx, int dy)
{
    log << QStringLiteral("move %1,%2").arg(dx).arg(dy);
    return true;
}

bool RecordingInputBackend::moveTo(const QPoint &screenPoint)
{
    log << QStringLiteral("move to %1,%2").arg(screenPoint.x()).arg(screenPoint.y());
    return true;
}

bool RecordingInputBackend::wheel(int amount)
{
    log << QStringLiteral("wheel %1").arg(amount);
    return true;
}

bool RecordingInputBackend::keyMessage(quint64 window, int virtualKey, bool press, bool alt, bool wait)
{
    // Pressing key 65 for window 5 with alt and without waiting reads "post press 65 to 5 alt".
    log << QStringLiteral("%1 %2 %3 to %4%5")
               .arg(wait ? "send" : "post", press ? "press" : "release")
               .arg(virtualKey)
               .arg(window)
               .arg(alt ? " alt" : "");
    return true;
}

bool RecordingInputBackend::charMessage(quint64 window, char32_t character, bool alt, bool wait)
{
    // The character is logged as its code point number, so 'A' appears as 65.
    log << QStringLiteral("%1 char %2 to %3%4")
               .arg(wait ? "send" : "post")
               .arg(uint(character))
               .arg(window)
               .arg(alt ? " alt" : "");
    return true;
}

bool RecordingInputBackend::activateWindow(quint64 window)
{
    // A refused attempt is logged too, as "focus 5 refused".
    const bool ok = focusableWindows.contains(window);
    log << QStringLiteral("focus %1%2").arg(window).arg(ok ? "" : " refused");
    return ok;
}

WindowSystem::WindowInfo RecordingInputBackend::windowAtPoint(const QPoint &screenPoint)
{
    log << QStringLiteral("window at %1,%2").arg(screenPoint.x()).arg(screenPoint.y());
    return windowHere;
}

bool RecordingInputBackend::setClipboardText(const QString &text)
{
    // A refusal leaves the earlier clipboard text in place.
    if (!clipboardWorks) {
        log << "clip refused";
        return false;
    }
    clipboard = text;
    log << "clip " + text;
    return true;
}

bool RecordingInputBackend::waitForPasteRequest(int)
{
    // Answers at once; the timeout is neither waited for nor logged.
    log << "wait for paste";
    return true;
}

void RecordingInputBackend::sleepMs(int ms)
{
    // Only noted, so delays cost a test no time.
    log << QStringLiteral("sleep %1").arg(ms);
}
