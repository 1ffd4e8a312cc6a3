/*
 * Turns a flags text into delivery options and gives the base class its fallback results: -1 from
 * the action codes, no window, a null point.
 */
#include "Sender.h"

#include "core/Fields.h"

Sender::Options Sender::optionsFromFlags(const QString &flags)
{
    const auto on = [&flags](int i) { return Fields::flagOn(flags, i); };
    Options options;
    options.Focus = on(0);
    options.ReleaseModifiers = on(1);
    options.RestoreModifiers = on(2);
    options.RightFirst = on(3);
    return options;
}

int Sender::KeyInputCode(quint64, int, int, int, bool, int, bool)
{
    return -1;
}

int Sender::MouseCode(quint64, int, int, int, bool, int, bool)
{
    return -1;
}

int Sender::MessageCode(quint64, int, int, int, bool, bool, int, bool)
{
    return -1;
}

quint64 Sender::WindowAtPoint(const QPoint &, QString *title, QString *className)
{
    // Both strings are optional; those given are emptied, so no text from an earlier lookup
    // remains.
    if (title)
        title->clear();
    if (className)
        className->clear();
    return 0;
}

QPoint Sender::pointerPosition()
{
    return {};
}
