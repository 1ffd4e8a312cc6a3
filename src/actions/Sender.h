#pragma once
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

    virtual int PasteText(quint64 window, const QString &text, const Options &options) = 0;
    virtual int PasteTextPerChar(quint64 window, const QString &text, const Options &options) = 0;
    virtual int SendCodes(quint64 window, const QString &codes, int delay, bool refocus) = 0;
    // Key or character messages delivered straight to a window without taking the focus
    // (the posted keys of the editing commands, CMDKEY, CMDCHAR, POSTKEYDOWNUP).
    virtual int postKeyDownUp(quint64 window, int virtualKey) = 0;
    virtual int postKeyDown(quint64 window, int virtualKey) = 0;
    virtual int postChar(quint64 window, uint codePoint) = 0;
};
