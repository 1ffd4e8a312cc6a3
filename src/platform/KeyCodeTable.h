#pragma once
#include <QtGlobal>

// Settings, keyboards and commands speak Windows virtual-key codes (Enter 13, 'A' 65...);
// the X server speaks keysyms. This is the one table between them, for a US layout, used by
// key input and injection alike. Keysym values are plain numbers, so no X11 header is needed.
namespace KeyCodeTable {

// The keysym a virtual key produces without Shift (65 -> 'a'); 0 when the code is unknown.
quint32 keysymForVirtualKey(int virtualKey);

// The virtual key of a keysym, also of the shifted symbols ('A' and 'a' -> 65, '!' -> 49,
// ':' -> 186); 0 when the keysym has no virtual key.
int virtualKeyForKeysym(quint32 keysym);

// The keysym that types a character: Latin-1 keysyms for U+0020..U+00FF, the control keys
// for backspace, tab, line breaks and escape, Unicode keysyms for the rest; 0 for other
// control characters and surrogates.
quint32 keysymForCharacter(char32_t character);

// Where a character sits on a US keyboard: its virtual key and whether it needs Shift.
struct UsKey {
    int virtualKey = 0;
    bool shift = false;
};
UsKey usKeyForCharacter(char32_t character);

// The generic modifier keys (Shift 16, Ctrl 17, Alt 18) of a modifier code, also of the
// left and right variants (160..165); 0 for any other code.
int genericModifier(int virtualKey);

// The virtual key of a Qt key code, for platforms that report no native keysym; 0 when none.
int virtualKeyForQtKey(int qtKey);

} // namespace KeyCodeTable
