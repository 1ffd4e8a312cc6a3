#pragma once
#include <QPoint>
#include <QString>

// Delivery of text, keys and mouse actions to another application's window. Every operation
// returns 0 on success and -1 on failure and never throws; callers may ignore the result.
// Window handles are native window ids (0 = none).
class Sender
{
public:
    virtual ~Sender() = default;

    struct Options {
        bool Focus = false;
        bool ReleaseModifiers = false;
        bool RestoreModifiers = false;
        bool RightFirst = false;
        int Delay = 10;
        bool Refocus = true;
    };
    // The four-character flags text of the SENDMEMO and SENDSTRING commands: each character
    // is on when it is "1" (Focus, ReleaseModifiers, RestoreModifiers, RightFirst); a
    // missing character is off. Delay 10 and Refocus on, as with every delivery.
    static Options optionsFromFlags(const QString &flags);

    virtual int PasteText(quint64 window, const QString &text, const Options &options) = 0;
    virtual int PasteTextPerChar(quint64 window, const QString &text, const Options &options) = 0;
    virtual int SendCodes(quint64 window, const QString &codes, int delay, bool refocus) = 0;

    // One action code each (digits A, B, C of a code TABC); SendCodes calls them with focus off.
    // Senders that cannot act on their own report failure.
    virtual int KeyInputCode(quint64 window, int a, int b, int c, bool focus, int delay, bool refocus);
    virtual int MouseCode(quint64 window, int a, int b, int c, bool focus, int delay, bool refocus);
    // post: hand the messages on and go on at once; else wait until they are delivered.
    virtual int MessageCode(quint64 window, int a, int b, int c, bool post, bool focus, int delay, bool refocus);

    // Clicks the left button at a screen point (so the window there may place its caret),
    // finds the top-level window there and gives the focus back to the keyboard window.
    // Returns the window, 0 when there is none or the focus could not come back.
    virtual quint64 WindowAtPoint(const QPoint &screenPoint, QString *title = nullptr, QString *className = nullptr);
    virtual QPoint pointerPosition();

    // Key or character messages delivered straight to a window without taking the focus
    // (the posted keys of the editing commands, CMDKEY, CMDCHAR, POSTKEYDOWNUP).
    virtual int postKeyDownUp(quint64 window, int virtualKey) = 0;
    virtual int postKeyDown(quint64 window, int virtualKey) = 0; // CMDKEY, the Enter of CMD07S
    virtual int postChar(quint64 window, uint codePoint) = 0;
};
