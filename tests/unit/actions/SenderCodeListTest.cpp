/*
 * Checks the text steps that need no window: telling hex text, cutting a list of codes into items,
 * pre-checking the items, decoding one item, reading option flags and splitting text for pasting.
 * The functions under test take plain values and return plain values, so no fixture or backend is
 * set up. The steps fit together: items() yields the string list that preCheck() judges in order,
 * and decode() takes a four-digit item apart.
 */
#include "QtPrinters.h"
#include "actions/CodeList.h"
#include "actions/DesktopSender.h"
#include "actions/Sender.h"

#include <gtest/gtest.h>

// Being hex text says nothing about length: the empty text passes here, so the length of a code
// has to be checked separately.
TEST(SenderCodeList, IsHexText)
{
    const struct {
        const char *text;
        bool hex;
    } cases[] = {
        {"", true},      {"0123456789", true}, {"abcdef", true}, {"ABCDEF", true}, {"2424", true},
        {"XYZ1", false}, {"12G4", false},      {" 123", false},  {"12;4", false},  {"-1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodeList::IsHexText(QString::fromUtf8(c.text)), c.hex) << c.text;
    EXPECT_FALSE(CodeList::IsHexText(QStringLiteral("\uFF21"))); // a full-width A is no digit
}

// The last character goes whatever it is, then the rest is split at ";" or "," and empty pieces
// vanish.
TEST(SenderCodeList, ItemsAreCutAtTheLastCharacter)
{
    const struct {
        const char *list;
        QStringList items;
    } cases[] = {
        {"2424;", {"2424"}},
        {"2211;2311;", {"2211", "2311"}},
        {";;2424;;2426;", {"2424", "2426"}},
        {"2424,2426,", {"2424", "2426"}},
        {"2424;2426", {"2424;242"}}, // no trailing separator: the last digit "6" cuts the list
        {"", {}},
        {";", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodeList::items(QString::fromUtf8(c.list)), c.items) << c.list;
}

// NeedFocus is no promise that the later items are well formed, because the check ends there.
TEST(SenderCodeList, PreCheckStopsAtTheFirstCodeNeedingFocus)
{
    using P = CodeList::PreCheck;
    const struct {
        QStringList items;
        P result;
    } cases[] = {
        {{"2424"}, P::NoFocus},
        {{"2211", "2311"}, P::NoFocus},
        {{"2211", "XYZ1"}, P::Invalid},   // reached before any code needing focus
        {{"1441", "XYZ1"}, P::NeedFocus}, // the pre-check stops before the bad item
        {{"2424", "1441"}, P::NeedFocus},
        {{"2031"}, P::NeedFocus}, // the wheel clicks first
        {{"3441"}, P::NeedFocus},
        {{"0000"}, P::NeedFocus}, // unknown families fail only when run
        {{"242"}, P::Invalid},
        {{"24245"}, P::Invalid},
        {{"2a24"}, P::NoFocus}, // either case
        {{"2g24"}, P::Invalid},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodeList::preCheck(c.items), c.result) << c.items.join(';').toStdString();
}

// Each hex digit fills its own field, in either case: "a" gives 10 and "F" gives 15.
TEST(SenderCodeList, DecodesDigits)
{
    const CodeList::Code code = CodeList::decode("4aF3");
    EXPECT_EQ(code.family, 4);
    EXPECT_EQ(code.a, 10);
    EXPECT_EQ(code.b, 15);
    EXPECT_EQ(code.c, 3);
}

// Only a "1" in its own place switches an option on, so "1 1x" sets the first and third; missing
// places are off and a fifth is ignored.
TEST(SenderCodeList, FlagsText)
{
    const struct {
        const char *flags;
        bool focus, release, restore, right;
    } cases[] = {
        {"1000", true, false, false, false}, {"1", true, false, false, false},  {"0111", false, true, true, true},
        {"", false, false, false, false},    {"2111", false, true, true, true}, {"1 1x", true, false, true, false},
        {"11111", true, true, true, true},
    };
    for (const auto &c : cases) {
        const Sender::Options o = Sender::optionsFromFlags(QString::fromUtf8(c.flags));
        EXPECT_EQ(o.Focus, c.focus) << c.flags;
        EXPECT_EQ(o.ReleaseModifiers, c.release) << c.flags;
        EXPECT_EQ(o.RestoreModifiers, c.restore) << c.flags;
        EXPECT_EQ(o.RightFirst, c.right) << c.flags;
        EXPECT_EQ(o.Delay, 10);
        EXPECT_TRUE(o.Refocus);
    }
}

TEST(SenderCodeList, PastePiecesKeepPairsWhole)
{
    EXPECT_EQ(DesktopSender::characters("ab"), QStringList({"a", "b"}));
    // These four bytes are one character that QString holds as two UTF-16 units; cutting between
    // them would leave two broken halves.
    EXPECT_EQ(DesktopSender::characters(QString::fromUtf8("x\xF0\x9F\x98\x80y")),
              QStringList({"x", QString::fromUtf8("\xF0\x9F\x98\x80"), "y"}));
    EXPECT_EQ(DesktopSender::characters("a\r\nb\rc\n"), QStringList({"a", "\r\n", "b", "\r", "c", "\n"}));
    EXPECT_TRUE(DesktopSender::characters("").isEmpty());
}
