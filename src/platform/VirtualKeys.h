#pragma once
#include <QtGlobal>

// Windows virtual-key codes (kept in settings, key files and commands) and the X keysyms and
// Qt keys they stand for on this desktop (US layout).
namespace VirtualKeys {
// The keysym a virtual-key code produces without modifiers; 0 when there is none.
quint32 keysymForVirtualKey(int virtualKey);
// The virtual-key code of a keysym (either case of a letter), -1 when there is none.
int virtualKeyForKeysym(quint32 keysym);
// The virtual-key code of a Qt key (Qt::Key), -1 when there is none; for platforms that do not
// report native keysyms.
int virtualKeyForQtKey(int qtKey);
}
