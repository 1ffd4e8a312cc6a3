/*
 * Translates key codes by arithmetic where both sides run in step (digits, letters, F1 to F24) and
 * by a linear search of one constant table for the rest. Both keysym directions share that table,
 * so its row order decides which keysym a code yields. The Qt lookup does not use the table; its
 * switch repeats the codes and has to be kept in agreement by hand. Nothing here changes state, so
 * calls may come in any order.
 */
#include "VirtualKeys.h"

#include <QtCore/qnamespace.h>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace {
// A code has several rows when several keysyms lead to it; each keysym has one row, which keeps
// the reverse search unambiguous.
struct Pair {
    int vk;
    quint32 keysym;
};

// Keys whose code is not their character: navigation, editing, function keys, modifiers,
// numpad and the punctuation keys of the US layout (unshifted and shifted keysym).
constexpr Pair kTable[] = {
    {8, XK_BackSpace}, {9, XK_Tab}, {9, XK_ISO_Left_Tab}, {12, XK_Clear}, {13, XK_Return}, {13, XK_KP_Enter},
    {16, XK_Shift_L}, {16, XK_Shift_R}, {17, XK_Control_L}, {17, XK_Control_R}, {18, XK_Alt_L}, {18, XK_Alt_R},
    {19, XK_Pause}, {20, XK_Caps_Lock}, {27, XK_Escape}, {32, XK_space}, {33, XK_Prior}, {34, XK_Next},
    {35, XK_End}, {36, XK_Home}, {37, XK_Left}, {38, XK_Up}, {39, XK_Right}, {40, XK_Down}, {41, XK_Select},
    {42, XK_Print}, {43, XK_Execute}, {44, XK_Sys_Req}, {45, XK_Insert}, {46, XK_Delete}, {47, XK_Help},
    {91, XK_Super_L}, {92, XK_Super_R}, {93, XK_Menu},
    {96, XK_KP_0}, {97, XK_KP_1}, {98, XK_KP_2}, {99, XK_KP_3}, {100, XK_KP_4}, {101, XK_KP_5}, {102, XK_KP_6},
    {103, XK_KP_7}, {104, XK_KP_8}, {105, XK_KP_9}, {106, XK_KP_Multiply}, {107, XK_KP_Add},
    {108, XK_KP_Separator}, {109, XK_KP_Subtract}, {110, XK_KP_Decimal}, {111, XK_KP_Divide},
    {144, XK_Num_Lock}, {145, XK_Scroll_Lock},
    {186, XK_semicolon}, {186, XK_colon}, {187, XK_equal}, {187, XK_plus}, {188, XK_comma}, {188, XK_less},
    {189, XK_minus}, {189, XK_underscore}, {190, XK_period}, {190, XK_greater}, {191, XK_slash},
    {191, XK_question}, {192, XK_grave}, {192, XK_asciitilde}, {219, XK_bracketleft}, {219, XK_braceleft},
    {220, XK_backslash}, {220, XK_bar}, {221, XK_bracketright}, {221, XK_braceright}, {222, XK_apostrophe},
    {222, XK_quotedbl},
    // Shifted digits map back to their digit key.
    {48, XK_parenright}, {49, XK_exclam}, {50, XK_at}, {51, XK_numbersign}, {52, XK_dollar}, {53, XK_percent},
    {54, XK_asciicircum}, {55, XK_ampersand}, {56, XK_asterisk}, {57, XK_parenleft},
    {173, XF86XK_AudioMute}, {174, XF86XK_AudioLowerVolume}, {175, XF86XK_AudioRaiseVolume},
};
} // namespace

quint32 VirtualKeys::keysymForVirtualKey(int vk)
{
    // Must come before the table search: the table holds 49 only as XK_exclam, so without this
    // test the 1 key would yield '!'.
    if (vk >= '0' && vk <= '9')
        return quint32(vk);
    // Letter codes are the capitals, while the unshifted key types the small letter: 65 becomes
    // 97.
    if (vk >= 'A' && vk <= 'Z')
        return quint32(vk - 'A' + 'a');
    if (vk >= 112 && vk <= 135) // F1..F24
        return quint32(XK_F1 + (vk - 112));
    // Row order matters for 13, 16, 17 and 18 too: Return comes before KP_Enter, and the left
    // modifier before the right.
    for (const Pair &pair : kTable)
        if (pair.vk == vk)
            return pair.keysym; // the first entry is the unshifted one
    return 0;
}

int VirtualKeys::virtualKeyForKeysym(quint32 keysym)
{
    if (keysym >= '0' && keysym <= '9')
        return int(keysym);
    // Both cases end at the same code: 97 and 65 each give 65.
    if (keysym >= 'a' && keysym <= 'z')
        return int(keysym - 'a' + 'A');
    if (keysym >= 'A' && keysym <= 'Z')
        return int(keysym);
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return int(112 + (keysym - XK_F1));
    // Left and right modifiers merge here: XK_Shift_R gives 16, which translates back to
    // XK_Shift_L.
    for (const Pair &pair : kTable)
        if (pair.keysym == keysym)
            return pair.vk;
    // The failure value differs from the 0 of keysymForVirtualKey, so callers cannot share one
    // test.
    return -1;
}

int VirtualKeys::virtualKeyForQtKey(int qtKey)
{
    // Qt's keys of letters, digits and space are their ASCII codes, like the virtual keys.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        || qtKey == Qt::Key_Space)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Qt marks the keypad by a modifier, not by the key code, so a keypad 5 arrives as Key_5 and
    // gives 53, not 101.
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    // Qt reports Shift+Tab as Key_Backtab.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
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
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Qt names the symbol typed, so the shifted one needs its own label beside the plain one.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return -1;
    }
}
