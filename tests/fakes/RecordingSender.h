/*
 * Notes each delivery in calls and sends nothing, so a test can compare the order, the target
 * window and the options as plain text. The methods report 0, except SendCodes, which gives -1 for
 * window 0.
 */
#pragma once
#include "actions/Sender.h"

#include <QStringList>

// Records every delivery as one readable line, e.g. "PasteText 77 [text] F--- 10 R".
class RecordingSender : public Sender
{
public:
    QStringList calls;

    static QString flags(const Options &o)
    {
        // Each option has a fixed place, with a dash when off: Focus and RestoreModifiers alone
        // give "F-R-". Delay and Refocus are not part of this; the paste methods add them after
        // the flags.
        return QString::fromLatin1(o.Focus ? "F" : "-") + (o.ReleaseModifiers ? "M" : "-")
            + (o.RestoreModifiers ? "R" : "-") + (o.RightFirst ? ">" : "-");
    }

    int PasteText(quint64 window, const QString &text, const Options &o) override
    {
        calls << QStringLiteral("PasteText %1 [%2] %3 %4%5")
                     .arg(window)
                     .arg(text, flags(o))
                     .arg(o.Delay)
                     .arg(o.Refocus ? " R" : "");
        return 0;
    }
    int PasteTextPerChar(quint64 window, const QString &text, const Options &o) override
    {
        calls << QStringLiteral("PasteTextPerChar %1 [%2] %3 %4%5")
                     .arg(window)
                     .arg(text, flags(o))
                     .arg(o.Delay)
                     .arg(o.Refocus ? " R" : "");
        return 0;
    }
    int SendCodes(quint64 window, const QString &codes, int delay, bool refocus) override
    {
        // Recorded before the result is chosen, so a call that fails for window 0 still leaves its
        // line. Codes "65" to window 5 with delay 10 and refocus read "SendCodes 5 [65] 10 R".
        calls << QStringLiteral("SendCodes %1 [%2] %3%4").arg(window).arg(codes).arg(delay).arg(refocus ? " R" : "");
        return window == 0 ? -1 : 0; // like the desktop's: codes that need a window fail without one
    }
    int postKeyDownUp(quint64 window, int virtualKey) override
    {
        calls << QStringLiteral("postKeyDownUp %1 %2").arg(window).arg(virtualKey);
        return 0;
    }
    int postKeyDown(quint64 window, int virtualKey) override
    {
        calls << QStringLiteral("postKeyDown %1 %2").arg(window).arg(virtualKey);
        return 0;
    }
    int postChar(quint64 window, uint codePoint) override
    {
        // The character shows as a number: 'A' to window 5 reads "postChar 5 65".
        calls << QStringLiteral("postChar %1 %2").arg(window).arg(codePoint);
        return 0;
    }
};
