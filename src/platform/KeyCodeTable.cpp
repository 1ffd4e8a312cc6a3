/*
 * Translates between virtual-key codes, X11 keysyms, characters and Qt key codes. Runs that are
 * consecutive on both sides are computed; the rest is searched for in constant tables. The first
 * match wins, so the order of the entries, and of the tables within a function, decides the
 * result. The directions are not exact inverses, since several keys share a keysym and several
 * keysyms lead to one key. A code without a counterpart gives 0, or a default UsKey. Nothing here
 * keeps state, so the functions can be called in any order.
 */
#include "KeyCodeTable.h"

#include <QtCore/qnamespace.h>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace KeyCodeTable {
namespace {

// One pairing, searched by keysym in all three tables and by virtual key in kKeys as well. When a
// value repeats on the searched side, only its first entry is found: 42 and 44 both give XK_Print,
// but XK_Print leads back to 42.
struct Entry {
    int virtualKey;
    quint32 keysym;
};

// Fixed keys; letters, digits and function keys are ranges handled in code below.
constexpr Entry kKeys[] = {
    {8, XK_BackSpace},
    {9, XK_Tab},
    {12, XK_Clear},
    {13, XK_Return},
    {16, XK_Shift_L},
    {17, XK_Control_L},
    {18, XK_Alt_L},
    {19, XK_Pause},
    {20, XK_Caps_Lock},
    {27, XK_Escape},
    {32, XK_space},
    {33, XK_Prior},
    {34, XK_Next},
    {35, XK_End},
    {36, XK_Home},
    {37, XK_Left},
    {38, XK_Up},
    {39, XK_Right},
    {40, XK_Down},
    {41, XK_Select},
    {42, XK_Print},
    {43, XK_Execute},
    {44, XK_Print},
    {45, XK_Insert},
    {46, XK_Delete},
    {47, XK_Help},
    {91, XK_Super_L},
    {92, XK_Super_R},
    {93, XK_Menu},
    {106, XK_KP_Multiply},
    {107, XK_KP_Add},
    {108, XK_KP_Separator},
    {109, XK_KP_Subtract},
    {110, XK_KP_Decimal},
    {111, XK_KP_Divide},
    {144, XK_Num_Lock},
    {145, XK_Scroll_Lock},
    {160, XK_Shift_L},
    {161, XK_Shift_R},
    {162, XK_Control_L},
    {163, XK_Control_R},
    {164, XK_Alt_L},
    {165, XK_Alt_R},
    {166, XF86XK_Back},
    {167, XF86XK_Forward},
    {168, XF86XK_Refresh},
    {169, XF86XK_Stop},
    {170, XF86XK_Search},
    {171, XF86XK_Favorites},
    {172, XF86XK_HomePage},
    {173, XF86XK_AudioMute},
    {174, XF86XK_AudioLowerVolume},
    {175, XF86XK_AudioRaiseVolume},
    {176, XF86XK_AudioNext},
    {177, XF86XK_AudioPrev},
    {178, XF86XK_AudioStop},
    {179, XF86XK_AudioPlay},
    {186, XK_semicolon},
    {187, XK_equal},
    {188, XK_comma},
    {189, XK_minus},
    {190, XK_period},
    {191, XK_slash},
    {192, XK_grave},
    {219, XK_bracketleft},
    {220, XK_backslash},
    {221, XK_bracketright},
    {222, XK_apostrophe},
    {226, XK_less},
};

// The shifted symbols of the US layout and the virtual key that carries them.
constexpr Entry kShifted[] = {
    {49, XK_exclam},      {50, XK_at},          {51, XK_numbersign}, {52, XK_dollar},      {53, XK_percent},
    {54, XK_asciicircum}, {55, XK_ampersand},   {56, XK_asterisk},   {57, XK_parenleft},   {48, XK_parenright},
    {186, XK_colon},      {187, XK_plus},       {188, XK_less},      {189, XK_underscore}, {190, XK_greater},
    {191, XK_question},   {192, XK_asciitilde}, {219, XK_braceleft}, {220, XK_bar},        {221, XK_braceright},
    {222, XK_quotedbl},
};

// Keypad keysyms that also name a virtual key when NumLock is off.
constexpr Entry kKeypadAliases[] = {
    {45, XK_KP_Insert}, {46, XK_KP_Delete}, {35, XK_KP_End},   {40, XK_KP_Down},          {34, XK_KP_Next},
    {37, XK_KP_Left},   {12, XK_KP_Begin},  {39, XK_KP_Right}, {36, XK_KP_Home},          {38, XK_KP_Up},
    {33, XK_KP_Prior},  {13, XK_KP_Enter},  {18, XK_Meta_L},   {18, XK_ISO_Level3_Shift}, {165, XK_Meta_R},
};

} // namespace

quint32 keysymForVirtualKey(int vk)
{
    if (vk >= '0' && vk <= '9')
        return XK_0 + quint32(vk - '0');
    // Letters give the lower-case keysym, the one a key carries without Shift: 67 is 2 past 'A'
    // and becomes XK_c.
    if (vk >= 'A' && vk <= 'Z')
        return XK_a + quint32(vk - 'A');
    if (vk >= 96 && vk <= 105)
        return XK_KP_0 + quint32(vk - 96);
    // The offset runs from 0 to 23, so 112 gives F1 and 135 gives F24.
    if (vk >= 112 && vk <= 135)
        return XK_F1 + quint32(vk - 112);
    for (const Entry &entry : kKeys)
        if (entry.virtualKey == vk)
            return entry.keysym;
    return 0;
}

int virtualKeyForKeysym(quint32 keysym)
{
    if (keysym >= XK_0 && keysym <= XK_9)
        return int('0' + (keysym - XK_0));
    // Both cases of a letter lead to the same virtual key, so the caller cannot tell from the
    // result whether Shift was involved.
    if (keysym >= XK_a && keysym <= XK_z)
        return int('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return int('A' + (keysym - XK_A));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return 96 + int(keysym - XK_KP_0);
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return 112 + int(keysym - XK_F1);
    for (const Entry &entry : kShifted) // "<" is Shift+comma before the extra key of 105-key boards
        if (entry.keysym == keysym)
            return entry.virtualKey;
    for (const Entry &entry : kKeys) // the generic modifiers come before the sided ones
        if (entry.keysym == keysym)
            return entry.virtualKey;
    // Searched last, these join the keypad to the main keys: XK_KP_Enter gives 13 just as
    // XK_Return does, and the difference between them is lost.
    for (const Entry &entry : kKeypadAliases)
        if (entry.keysym == keysym)
            return entry.virtualKey;
    // X11 layouts commonly report Shift+Tab as this keysym, so it has to lead back to the Tab key.
    if (keysym == XK_ISO_Left_Tab)
        return 9;
    return 0;
}

quint32 keysymForCharacter(char32_t c)
{
    // These control characters stand for keys. Line feed and carriage return both become Return,
    // so either kind of line end presses the same key.
    switch (c) {
    case 8: return XK_BackSpace;
    case 9: return XK_Tab;
    case 10:
    case 13: return XK_Return;
    case 27: return XK_Escape;
    case 127: return XK_Delete;
    default: break;
    }
    // For printable ASCII and Latin-1 the keysym equals the character code, so é (0xE9) is
    // returned unchanged.
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF))
        return quint32(c);
    // The other control characters, surrogate halves and values beyond Unicode have no keysym.
    // They must be turned away before the last line, which would make a number out of them.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    // X11 gives other Unicode characters the keysym 0x01000000 plus the code point: the euro sign,
    // U+20AC, becomes 0x010020AC.
    return 0x01000000u | quint32(c);
}

// Gives the virtual key and whether Shift goes with it on a US layout: 'a' is 65 without, 'A' is
// 65 with. A character that layout does not carry, such as é, gives the default UsKey.
UsKey usKeyForCharacter(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return {int(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z')
        return {int(c), true};
    if (c >= '0' && c <= '9')
        return {int(c), false};
    const quint32 keysym = keysymForCharacter(c);
    if (keysym == 0)
        return {};
    // The shifted symbols are tried first, so "<" becomes Shift with 188 and not the bare key 226,
    // which has the same keysym in kKeys.
    for (const Entry &entry : kShifted)
        if (entry.keysym == keysym)
            return {entry.virtualKey, true};
    // Only codes below 16, space and the codes from 186 up may answer for a character. Characters
    // 27 and 127 do match Escape (27) and Delete (46) in kKeys, but the condition rejects both
    // codes and the search ends with the default UsKey.
    for (const Entry &entry : kKeys)
        if (entry.keysym == keysym && (entry.virtualKey < 16 || entry.virtualKey == 32 || entry.virtualKey >= 186))
            return {entry.virtualKey, false};
    return {};
}

// Folds the left and right codes of Shift, Control and Alt into the unsided one, so 161 gives 16.
// Any other key gives 0, the codes 91 and 92 included, which makes the result usable as a test for
// these three modifiers.
int genericModifier(int vk)
{
    switch (vk) {
    case 16:
    case 160:
    case 161: return 16;
    case 17:
    case 162:
    case 163: return 17;
    case 18:
    case 164:
    case 165: return 18;
    default: return 0;
    }
}

} // namespace KeyCodeTable

// Qt marks keypad keys by a modifier and not by a key of their own, so keypad digits come out as
// 48 to 57 here, not as 96 to 105.
int KeyCodeTable::virtualKeyForQtKey(int qtKey)
{
    // Qt's keys of letters, digits and space are their ASCII codes, like the virtual keys.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        || qtKey == Qt::Key_Space)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Keys not listed give 0 even where kKeys has a code for them, as with punctuation and Caps
    // Lock.
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}
