#include "Sender.h"

Sender::Options Sender::optionsFromFlags(const QString &flags)
{
    auto on = [&flags](int i) { return i < flags.size() && flags[i] == u'1'; };
    Options options;
    options.Focus = on(0);
    options.ReleaseModifiers = on(1);
    options.RestoreModifiers = on(2);
    options.RightFirst = on(3);
    return options;
}
