/*
 * Checks the conversions between virtual-key codes, keysyms, characters and Qt keys against tables
 * of literal pairs. Each test feeds its rows to functions of KeyCodeTable that are called without
 * an object, so the tests share no state and can run in any order. Zero is the expected answer
 * wherever an input has no counterpart.
 */
#include <QtCore/qnamespace.h>
#include "platform/KeyCodeTable.h"

#include <gtest/gtest.h>

TEST(KeyCodeTable, VirtualKeysOfAUsLayout)
{
    // Each row is checked in both directions, so a keysym may stand here only if it reads back as
    // the same code. 16 gives 0xffe1 and must read back as 16, not as 160; 'A' would not fit,
    // since its key 65 gives 'a'.
    const struct {
        int vk;
        quint32 keysym;
    } cases[] = {
        {8, 0xff08},   {9, 0xff09},   {13, 0xff0d},  {16, 0xffe1},  {17, 0xffe3},  {18, 0xffe9},  {27, 0xff1b},
        {32, 0x20},    {33, 0xff55},  {34, 0xff56},  {35, 0xff57},  {36, 0xff50},  {37, 0xff51},  {38, 0xff52},
        {39, 0xff53},  {40, 0xff54},  {45, 0xff63},  {46, 0xffff},  {48, '0'},     {57, '9'},     {65, 'a'},
        {90, 'z'},     {96, 0xffb0},  {105, 0xffb9}, {106, 0xffaa}, {107, 0xffab}, {109, 0xffad}, {110, 0xffae},
        {111, 0xffaf}, {112, 0xffbe}, {123, 0xffc9}, {135, 0xffd5}, {144, 0xff7f}, {161, 0xffe2}, {163, 0xffe4},
        {165, 0xffea}, {186, ';'},    {187, '='},    {188, ','},    {189, '-'},    {190, '.'},    {191, '/'},
        {192, '`'},    {219, '['},    {220, '\\'},   {221, ']'},    {222, '\''},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KeyCodeTable::keysymForVirtualKey(c.vk), c.keysym) << c.vk;
        const int back = KeyCodeTable::virtualKeyForKeysym(c.keysym);
        // Sided modifiers read back as themselves, everything else as its own code.
        EXPECT_EQ(back, c.vk) << c.vk;
    }
    // The argument is a plain int: codes below zero and above 255 must give 0 as well.
    for (int unknown : {0, 7, 255, 1000, -1})
        EXPECT_EQ(KeyCodeTable::keysymForVirtualKey(unknown), 0u) << unknown;
}

TEST(KeyCodeTable, ShiftedSymbolsReadAsTheirKey)
{
    // One direction only, because the shift is lost: '!' gives 49, the key of '1'.
    const struct {
        quint32 keysym;
        int vk;
    } cases[] = {
        {'A', 65},  {'Z', 90},  {'!', 49},    {'@', 50},   {')', 48},   {':', 186}, {'+', 187},
        {'<', 188}, {'_', 189}, {'>', 190},   {'?', 191},  {'~', 192},  {'{', 219}, {'|', 220},
        {'}', 221}, {'"', 222}, {0xff8d, 13}, {0xfe20, 9}, {0x1234, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyCodeTable::virtualKeyForKeysym(c.keysym), c.vk) << std::hex << c.keysym;
}

TEST(KeyCodeTable, CharactersOnAUsKeyboard)
{
    // The shift flag is what tells 'a' from 'A', both on key 65. A character the layout lacks
    // gives key 0 with shift false, so the key has to be looked at first.
    const struct {
        char32_t ch;
        int vk;
        bool shift;
    } cases[] = {
        {'a', 65, false},  {'A', 65, true},   {'1', 49, false}, {'!', 49, true},
        {' ', 32, false},  {';', 186, false}, {':', 186, true}, {'"', 222, true},
        {'\r', 13, false}, {'\b', 8, false},  {'\t', 9, false}, {U'\u00e9', 0, false},
    };
    for (const auto &c : cases) {
        const auto key = KeyCodeTable::usKeyForCharacter(c.ch);
        EXPECT_EQ(key.virtualKey, c.vk) << uint(c.ch);
        EXPECT_EQ(key.shift, c.shift) << uint(c.ch);
    }
}

TEST(KeyCodeTable, KeysymsOfCharacters)
{
    // U+00E9 keeps its value, while U+20AC has 0x1000000 added and becomes 0x10020ac. Line feed
    // and carriage return share one keysym. 0xD800 is a surrogate and 0x110000 lies past the last
    // code point, so neither is a character.
    const struct {
        char32_t ch;
        quint32 keysym;
    } cases[] = {
        {'a', 'a'},
        {'0', '0'},
        {U'\u00e9', 0xe9},
        {U'\u20ac', 0x10020ac},
        {8, 0xff08},
        {13, 0xff0d},
        {10, 0xff0d},
        {27, 0xff1b},
        {1, 0},
        {0x85, 0},
        {0xD800, 0},
        {0x110000, 0},
        {U'\U0001F600', 0x101F600},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyCodeTable::keysymForCharacter(c.ch), c.keysym) << uint(c.ch);
}

TEST(KeyCodeTable, GenericModifiers)
{
    for (int vk : {16, 160, 161})
        EXPECT_EQ(KeyCodeTable::genericModifier(vk), 16);
    for (int vk : {17, 162, 163})
        EXPECT_EQ(KeyCodeTable::genericModifier(vk), 17);
    for (int vk : {18, 164, 165})
        EXPECT_EQ(KeyCodeTable::genericModifier(vk), 18);
    // 159 and 166 are the neighbours of the sided codes 160 to 165 and catch a range that is one
    // too wide.
    for (int vk : {65, 0, 91, 159, 166})
        EXPECT_EQ(KeyCodeTable::genericModifier(vk), 0);
}

TEST(KeyCodeTable, QtKeysOfPlatformsWithoutKeysyms)
{
    // Return and Enter both become 13, so the way back to the Qt key would be ambiguous.
    struct Case {
        int qtKey, virtualKey;
    } cases[] = {{Qt::Key_A, 65},         {Qt::Key_5, 53},        {Qt::Key_Space, 32}, {Qt::Key_F1, 112},
                 {Qt::Key_F24, 135},      {Qt::Key_Return, 13},   {Qt::Key_Enter, 13}, {Qt::Key_Left, 37},
                 {Qt::Key_Down, 40},      {Qt::Key_Backspace, 8}, {Qt::Key_Delete, 46}, {Qt::Key_Escape, 27},
                 {Qt::Key_Eacute, 0},     {Qt::Key_unknown, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(KeyCodeTable::virtualKeyForQtKey(c.qtKey), c.virtualKey) << std::hex << c.qtKey;
}
