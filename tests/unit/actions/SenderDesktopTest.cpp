/*
 * Runs the sender against a backend that records what it is asked to do, and compares that log, in
 * order, with an expected trace. The tests steer the backend through its fields: which windows
 * take the focus, which modifiers are held, whether the clipboard works and which window lies
 * under a point. A call that takes the focus logs it first, then its events between two delays,
 * and last the return of the focus to the main window. The tests cover code lists, pasted text,
 * posted keys and the click that finds a window.
 */
#include "QtPrinters.h"
#include "actions/DesktopSender.h"
#include "fakes/RecordingInputBackend.h"

#include <gtest/gtest.h>

namespace {
// kGone is left out of the focusable windows, so asking for its focus is refused; kMain is where
// the focus returns.
constexpr quint64 kTarget = 5, kMain = 7, kGone = 99;

struct SenderFixture : ::testing::Test {
    // Declared before the sender, which is built on it: members are built in this order and
    // destroyed in reverse.
    RecordingInputBackend backend;
    DesktopSender sender{backend};
    SenderFixture()
    {
        backend.focusableWindows = {kTarget, kMain};
        sender.setMainWindow(kMain);
    }
};

QStringList lines(const char *text)
{
    // Skipping empty parts turns an empty trace into an empty list, equal to an empty log;
    // otherwise it would be a list with one empty string.
    return QString::fromUtf8(text).split('|', Qt::SkipEmptyParts);
}
} // namespace

using SenderSendCodes = SenderFixture;

// Focus is taken once for a whole list, and only if the pre-check finds a code that needs it. In
// "2424;1441;" the mouse move already runs in the target because the key after it needs the focus.
TEST_F(SenderSendCodes, EventTraces)
{
    // In a mouse move the second digit is a power of two and the last a direction laid out as on a
    // number pad: "2424" moves 2^4 = 16 to the left, "2F26" moves 2^15 = 32768 to the right, and
    // "2227" moves 4 left and 4 up as two events. The 5 in the middle has no direction and fails.
    const struct {
        // Window 0 or a refused one is enough for codes that need no focus. For "1441;" window 0
        // fails with an empty log, and kGone fails at the refused focus.
        quint64 window;
        // The last two digits of a key code are the key in hex: "1441;" presses and releases 0x41
        // = 65. "10A2;" arrives as 17, the plain Control key. For the wheel, a second digit of 0
        // gives one notch of 120 and 3 gives 360.
        const char *codes;
        // A -1 does not mean that nothing was sent: "1441;XYZ1;" has typed its key before the
        // second item fails. "2211;XYZ1;" needs no focus, so its bad item is found in the
        // pre-check and no button goes down.
        int result;
        // Once the focus has been taken, the trace ends with "focus 7" even when a code fails.
        const char *trace;
    } cases[] = {
        {0, "2424;", 0, "sleep 10|move -16,0|sleep 10"},
        {0, "2126;", 0, "sleep 10|move 2,0|sleep 10"},
        {0, "2428;", 0, "sleep 10|move 0,-16|sleep 10"},
        {0, "2422;", 0, "sleep 10|move 0,16|sleep 10"},
        {0, "2F26;", 0, "sleep 10|move 32768,0|sleep 10"},
        {0, "2227;", 0, "sleep 10|move -4,0|move 0,-4|sleep 10"},
        {0, "2023;", 0, "sleep 10|move 1,0|move 0,1|sleep 10"},
        {0, "2425;", -1, "sleep 10|sleep 10"},
        {kGone, "2211;2311;", 0, "sleep 10|button down 1|sleep 10|sleep 10|button up 1|sleep 10"},
        {0, "2213;", 0, "sleep 10|button down 3|sleep 10"},
        {0, "2413;", -1, "sleep 10|sleep 10"},
        {0, "2514;", -1, ""},
        {0, "2214;", -1, "sleep 10|sleep 10"},
        {0, "2911;", -1, ""},
        {kTarget, "2211;XYZ1;", -1, ""},
        {0, "1441;", -1, ""},
        {kGone, "1441;", -1, "focus 99 refused"},
        {kTarget, "1441;XYZ1;", -1, "focus 5|sleep 10|down 65|up 65|sleep 10|focus 7"},
        {kTarget, "1041;", -1, "focus 5|sleep 10|sleep 10|focus 7"},
        {kTarget, "1010;", 0, "focus 5|sleep 10|down 16|sleep 10|focus 7"},
        {kTarget, "10A2;11A2;", 0, "focus 5|sleep 10|down 17|sleep 10|sleep 10|up 17|sleep 10|focus 7"},
        {kTarget, "1541;", -1, "focus 5|focus 7"},
        {kTarget, "1225;", 0, "focus 5|sleep 10|down 37|sleep 10|focus 7"},
        {kTarget, "2031;", 0, "focus 5|sleep 10|button down 1|button up 1|wheel 120|sleep 10|focus 7"},
        {kTarget, "2331;", 0, "focus 5|sleep 10|button down 1|button up 1|wheel 360|sleep 10|focus 7"},
        {kTarget, "2032;", 0, "focus 5|sleep 10|button down 1|button up 1|wheel -120|sleep 10|focus 7"},
        {kTarget, "2033;", -1, "focus 5|sleep 10|sleep 10|focus 7"},
        {kTarget, "2424;1441;", 0, "focus 5|sleep 10|move -16,0|sleep 10|sleep 10|down 65|up 65|sleep 10|focus 7"},
        {kTarget, "3441;", 0, "focus 5|sleep 10|send press 65 to 5|send release 65 to 5|sleep 10|focus 7"},
        {kTarget, "4061;", 0, "focus 5|sleep 10|post char 97 to 5|sleep 10|focus 7"},
        {kTarget, "4241;", 0, "focus 5|sleep 10|post press 65 to 5|sleep 10|focus 7"},
        {kTarget, "4641;", 0, "focus 5|sleep 10|post release 65 to 5|sleep 10|focus 7"},
        {kTarget, "3841;", -1, "focus 5|focus 7"},
        {kTarget, "0000;", -1, "focus 5|focus 7"},
        {kTarget, "5441;", -1, "focus 5|focus 7"},
        {kTarget, "2424", -1, ""},
        {kTarget, "", -1, ""},
        {kTarget, ";;", -1, ""},
    };
    for (const auto &c : cases) {
        // The log keeps growing across calls, so each row starts it afresh.
        backend.log.clear();
        EXPECT_EQ(sender.SendCodes(c.window, QString::fromUtf8(c.codes), 10, true), c.result) << c.codes;
        EXPECT_EQ(backend.log, lines(c.trace)) << c.codes;
    }
}

TEST_F(SenderSendCodes, WithoutRefocusTheFocusStaysInTheTarget)
{
    // A delay of 0 leaves no sleep entries at all, not "sleep 0".
    EXPECT_EQ(sender.SendCodes(kTarget, "1441;", 0, false), 0);
    EXPECT_EQ(backend.log, lines("focus 5|down 65|up 65"));
}

TEST_F(SenderSendCodes, FocusThatCannotComeBackIsAFailure)
{
    // The key has already gone out when the return of the focus is refused, so the caller gets -1
    // for a list that was sent in full.
    backend.focusableWindows.remove(kMain);
    EXPECT_EQ(sender.SendCodes(kTarget, "1441;", 0, true), -1);
    EXPECT_EQ(backend.log, lines("focus 5|down 65|up 65|focus 7 refused"));
}

TEST_F(SenderSendCodes, SystemMessagesCarryAltWhenItIsHeld)
{
    // Held Alt alone is not enough; the second digit decides. "3546" and "4146" carry it, while
    // "3441" goes out without it although Alt is still held.
    backend.modifiers = InputBackend::Alt;
    EXPECT_EQ(sender.SendCodes(kTarget, "3546;4146;3441;", 0, true), 0);
    EXPECT_EQ(backend.log,
              lines("focus 5|send press 70 to 5 alt|send release 70 to 5 alt|post char 70 to 5 alt|"
                    "send press 65 to 5|send release 65 to 5|focus 7"));
}

TEST_F(SenderSendCodes, NothingThrownEverLeavesTheSender)
{
    // The exception comes from the backend in the middle of sending; both entry points have to
    // turn it into -1.
    backend.throwOnKey = true;
    EXPECT_EQ(sender.SendCodes(kTarget, "1441;", 0, true), -1);
    EXPECT_EQ(sender.PasteText(kTarget, "x", Sender::optionsFromFlags("0")), -1);
}

using SenderPaste = SenderFixture;

// Pasting is setting the clipboard and then pressing Control+V, keys 17 and 86. With the last flag
// on, the right arrow, key 39, is pressed before that.
TEST_F(SenderPaste, TextTraces)
{
    const struct {
        quint64 window;
        const char *text, *flags;
        // Held modifiers would change Control+V, so the second flag releases them first: Alt 18,
        // then Shift 16. The third presses them again in reverse order, but only those that were
        // released: "0010" with Shift held restores nothing.
        int held, result;
        const char *trace;
    } cases[] = {
        {kTarget, "hello", "1000", 0, 0, "focus 5|sleep 10|clip hello|down 17|down 86|up 86|up 17|sleep 10|focus 7"},
        {kTarget, "hi", "0001", 0, 0, "sleep 10|clip hi|down 39|up 39|down 17|down 86|up 86|up 17|sleep 10"},
        {kTarget, "x", "0110", InputBackend::Shift | InputBackend::Alt, 0,
         "sleep 10|up 18|up 16|clip x|down 17|down 86|up 86|up 17|down 16|down 18|sleep 10"},
        {kTarget, "x", "0100", InputBackend::Control, 0, "sleep 10|up 17|clip x|down 17|down 86|up 86|up 17|sleep 10"},
        {kTarget, "x", "0010", InputBackend::Shift, 0, "sleep 10|clip x|down 17|down 86|up 86|up 17|sleep 10"},
        {kGone, "x", "1000", 0, -1, "focus 99 refused"},
        {0, "x", "0000", 0, -1, ""},
        {kTarget, "", "1000", 0, -1, ""},
    };
    for (const auto &c : cases) {
        backend.log.clear();
        backend.modifiers = c.held;
        backend.clipboard = "before";
        EXPECT_EQ(sender.PasteText(c.window, QString::fromUtf8(c.text), Sender::optionsFromFlags(c.flags)), c.result)
            << c.text << " " << c.flags;
        EXPECT_EQ(backend.log, lines(c.trace)) << c.text << " " << c.flags;
    }
}

TEST_F(SenderPaste, EmptyTextLeavesTheClipboard)
{
    EXPECT_EQ(sender.PasteText(kTarget, "", Sender::optionsFromFlags("1000")), -1);
    EXPECT_EQ(sender.PasteTextPerChar(kTarget, "", Sender::optionsFromFlags("0000")), -1);
    // The test does not set this value itself: each test gets a new fixture, so it is what the
    // backend starts with.
    EXPECT_EQ(backend.clipboard, "before");
    EXPECT_TRUE(backend.log.isEmpty());
}

TEST_F(SenderPaste, ClipboardRefusedStillGivesTheFocusBack)
{
    // No Control+V follows a refused clipboard, since it would paste whatever the clipboard held
    // before.
    backend.clipboardWorks = false;
    EXPECT_EQ(sender.PasteText(kTarget, "x", Sender::optionsFromFlags("1")), -1);
    EXPECT_EQ(backend.log, lines("focus 5|sleep 10|clip refused|sleep 10|focus 7"));
}

TEST_F(SenderPaste, PerCharacterTakesTheFocusOnce)
{
    // The focus is taken although the flags are "0000": here it belongs to the whole run, not to
    // each character.
    EXPECT_EQ(sender.PasteTextPerChar(kTarget, "ab", Sender::optionsFromFlags("0000")), 0);
    // The wait comes before the next clipboard write, which could otherwise replace "a" before the
    // target has read it.
    EXPECT_EQ(backend.log,
              lines("focus 5|"
                    "sleep 10|clip a|down 17|down 86|up 86|up 17|wait for paste|sleep 10|"
                    "sleep 10|clip b|down 17|down 86|up 86|up 17|wait for paste|sleep 10|"
                    "focus 7"));
    // The earlier clipboard content is not put back; the last piece stays.
    EXPECT_EQ(backend.clipboard, "b");
}

TEST_F(SenderPaste, PerCharacterStopsAtTheFirstFailure)
{
    backend.log.clear();
    backend.clipboardWorks = false;
    EXPECT_EQ(sender.PasteTextPerChar(kTarget, "ab", Sender::optionsFromFlags("0000")), -1);
    // A single "clip refused" shows that "b" was not tried.
    EXPECT_EQ(backend.log, lines("focus 5|sleep 10|clip refused|sleep 10|focus 7"));
    backend.log.clear();
    EXPECT_EQ(sender.PasteTextPerChar(kGone, "ab", Sender::optionsFromFlags("0000")), -1);
    EXPECT_EQ(backend.log, lines("focus 99 refused"));
}

using SenderPosted = SenderFixture;

TEST_F(SenderPosted, PostedKeysNeedATargetButNoFocus)
{
    // Window 0 is refused before anything reaches the backend, so the log stays empty.
    EXPECT_EQ(sender.postKeyDownUp(0, 13), -1);
    EXPECT_EQ(sender.postKeyDown(0, 65), -1);
    EXPECT_EQ(sender.postChar(0, 97), -1);
    EXPECT_TRUE(backend.log.isEmpty());
    EXPECT_EQ(sender.postKeyDownUp(kTarget, 13), 0);
    EXPECT_EQ(sender.postKeyDown(kTarget, 65), 0);
    EXPECT_EQ(sender.postChar(kTarget, 97), 0);
    EXPECT_EQ(backend.log, lines("post press 13 to 5|post release 13 to 5|post press 65 to 5|post char 97 to 5"));
}

TEST_F(SenderPosted, WindowAtPointClicksThenGivesTheFocusBack)
{
    int focusReturns = 0;
    sender.focusReturned = [&] { ++focusReturns; };
    // The call answers with the second number, 40, and not with 42; the own-window test further
    // down compares against the same one.
    backend.windowHere = {42, 40, "Target", "Logger"};
    QString title, className;
    EXPECT_EQ(sender.WindowAtPoint({300, 200}, &title, &className), 40u);
    EXPECT_EQ(title, "Target");
    EXPECT_EQ(className, "Logger");
    // The clicked window has a moment to activate itself before the focus comes back.
    EXPECT_EQ(backend.log, lines("window at 300,200|move to 300,200|button down 1|button up 1|sleep 150|"
                                 "window at 300,200|focus 7"));
    EXPECT_EQ(focusReturns, 1) << "the keyboard hears that the focus is back";
    backend.focusableWindows.remove(kMain);
    // The window was found and clicked, yet the answer is 0 because the focus could not come back.
    EXPECT_EQ(sender.WindowAtPoint({300, 200}, &title, &className), 0u);
    backend.windowHere = {};
    backend.focusableWindows.insert(kMain);
    EXPECT_EQ(sender.WindowAtPoint({1, 1}, &title, &className), 0u);
    // The title of the earlier call must not survive a call that finds no window.
    EXPECT_EQ(title, "");
}

TEST_F(SenderPosted, OwnWindowsAreNoTargetAndAreNeverClicked)
{
    int clicksAnnounced = 0;
    sender.beforeClick = [&] { ++clicksAnnounced; };
    sender.isOwnWindow = [](quint64 window) { return window == 40; };
    backend.windowHere = {42, 40, "Clavimo", "clavimo"};
    // Both out pointers may be null. The window is looked up before the click, which is how a
    // click on an own window is avoided; the focus is still handed back.
    EXPECT_EQ(sender.WindowAtPoint({300, 200}, nullptr, nullptr), 0u);
    EXPECT_EQ(backend.log, lines("window at 300,200|focus 7"));
    EXPECT_EQ(clicksAnnounced, 0);

    // Every click the sender makes elsewhere is announced first.
    backend.windowHere = {52, 50, "Target", "Logger"};
    backend.log.clear();
    EXPECT_EQ(sender.WindowAtPoint({300, 200}, nullptr, nullptr), 50u);
    EXPECT_EQ(sender.MouseCode(0, 2, 1, 1, false, 0, false), 0); // button 1 down
    // One announcement for the click in WindowAtPoint, its press and release together, and one for
    // MouseCode.
    EXPECT_EQ(clicksAnnounced, 2);
}
