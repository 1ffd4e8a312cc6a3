/*
 * Builds a KeyboardModel from settings and key files written into a temporary folder, then checks
 * the labels, actions, pronunciations, icons and cells that come out. In the Builder tests the
 * settings name the files, the files give the keys, then the grid size is read and the cells are
 * filled last. The grid size tests call readGrid alone. Within one Builder test the store, model
 * and log carry over from one build to the next.
 */
#include "keyboard/DefaultKeys.h"
#include "keyboard/KeyboardBuilder.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Builder : ::testing::Test {
    QTemporaryDir dir;
    SettingsStore store;
    KeyboardModel model;
    QStringList logged;

    QString path(const QString &name) const { return dir.filePath(name); }
    // The bytes reach the disk untranslated, and the file closes on leaving scope, before build()
    // reads it. A failed ASSERT_TRUE ends only this helper; the calling test runs on.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // assignCells gets nothing but the model, so the keys and the grid size must both be in it by
    // then.
    void build(const QString &fileName = QString())
    {
        const auto log = [this](const QString &text) { logged.append(text); };
        KeyboardBuilder::loadKeys(model, KeyboardBuilder::sourcesFromSettings(store, fileName), log);
        KeyboardBuilder::readGrid(model, store, log);
        KeyboardBuilder::assignCells(model);
    }
    // Label of the key shown in a cell, or "(empty)".
    QString shown(int col, int row) const
    {
        // A negative index marks a cell without a key and must not reach keyLabels. A key with an
        // empty label gives "", which tells it from "(empty)".
        const int key = model.cell(col, row).KeyIndex;
        return key < 0 ? QStringLiteral("(empty)") : model.keyLabels[key];
    }
};

TEST_F(Builder, MissingFileGivesTheBuiltInKeyboard)
{
    store.SetParamStr(Setting::KeyDefinitionFile, path("missing.txt"));
    build();
    ASSERT_EQ(model.definitionLines.size(), 80);
    EXPECT_EQ(model.definitionLines, DefaultKeys::lines());
    EXPECT_EQ(shown(0, 0), "SPACE");
    // Position 6 * 10 + 9 = 69 is the last cell of the 10 x 7 grid; keys 70 to 79, with "SEND" at
    // the end, are loaded without a cell.
    EXPECT_EQ(shown(9, 6), "SPEAK");
    EXPECT_EQ(model.keyLabels.mid(10, 10).join(""), "0123456789");
    EXPECT_EQ(model.keyLabels.mid(20, 26).join(""), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(model.keyLabels.mid(46, 19).join(""), ".,:;-!?*()[]+=/\\&%'");
    EXPECT_EQ(model.keyLabels.last(), "SEND");
    // A filled action field is stored between separators. With an empty one, as in "A##A#", the
    // label itself becomes the action, without them.
    EXPECT_EQ(model.keyActions[0], "#Cmd00#");
    EXPECT_EQ(model.keyActions[20], "A");
    EXPECT_EQ(model.pronunciations, QStringList{}); // no pronunciation file: setting 7 names the missing file
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(Builder, BuiltInTableKeepsItsLinesExactly)
{
    const QStringList lines = DefaultKeys::lines();
    ASSERT_EQ(lines.size(), 80);
    EXPECT_EQ(lines[0], "SPACE#Cmd00#space#emulate space key  ");
    EXPECT_EQ(lines[1], QString::fromUtf8("←#Cmd01#left#emulate key left"));
    EXPECT_EQ(lines[8], "BKSP#Cmd08#backspace#emulate key Backspace (delete left character)");
    EXPECT_EQ(lines[20], "A##A#");
    EXPECT_EQ(lines[46], ".##period#");
    EXPECT_EQ(lines[56], "[##left square bracket#");
    EXPECT_EQ(lines[61], "\\##backslash#");
    EXPECT_EQ(lines[64], "'##apostrophe#");
    EXPECT_EQ(lines[69], "SPEAK#SPEAK#speak#Say default");
    EXPECT_EQ(lines[72], QString::fromUtf8("Mouse↑#SENDCMD,2428;#mouse up#Move mouse cursor up "));
    EXPECT_EQ(lines[76],
              "MOUSE 2L#SENDCMD,2211;2311;2211;2311;#mouse double click left#Mouse Left Button Double Click");
    EXPECT_EQ(lines[79], "SEND#SENDMEMOTARGET#send text#set target and send memo");
}

TEST_F(Builder, LinesGiveLabelStoredActionAndPronunciation)
{
    // The second line stops after its action, so its pronunciation is empty. The empty third line
    // still makes a key, and the last line counts without a line end.
    write("keys.txt", "X##x#\r\nQ#Cmd07\r\n\r\nA##A#");
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    build();
    EXPECT_EQ(model.keyLabels, (QStringList{"X", "Q", "", "A"}));
    EXPECT_EQ(model.keyActions, (QStringList{"X", "#Cmd07#", "", "A"}));
    EXPECT_EQ(model.pronunciations, (QStringList{"x", "", "", "A"}));
    // keyIcons goes by icon column first and line second; each list is padded to the four lines
    // although none names an icon.
    for (const QStringList &icons : model.keyIcons)
        EXPECT_EQ(icons.size(), 4);
}

TEST_F(Builder, HexadecimalSeparatorNeedsTheColumnSettingsWrittenWithIt)
{
    write("keys.txt", "Q|Cmd07|q");
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    // The separator is a hexadecimal character code: 7C is 124, the "|" character. The column
    // lists are split at that same character.
    store.SetParamStr(Setting::FieldSeparator, "7C");
    store.SetParamStr(Setting::LabelActionColumns, "0|1");
    store.SetParamStr(Setting::PronunciationColumn, "2");
    store.SetParamStr(Setting::IconColumns, "3|4|5|6|7");
    build();
    EXPECT_EQ(model.FieldSeparator, QLatin1Char('|'));
    EXPECT_EQ(model.keyLabels, QStringList{"Q"});
    EXPECT_EQ(model.keyActions, QStringList{"|Cmd07|"});
    EXPECT_EQ(model.pronunciations, QStringList{"q"});

    // Settings 28 to 30 kept in their "#" form: no column number parses.
    store.SetParamStr(Setting::LabelActionColumns, "0#1");
    store.SetParamStr(Setting::PronunciationColumn, "2");
    store.SetParamStr(Setting::IconColumns, "3#4#5#6#7");
    // This second build replaces the first result. "0#1" has no "|" to split at and is no number,
    // so both columns become 101, which the line doesn't have, and both fields read as empty.
    build();
    EXPECT_EQ(model.LabelColumn, 101);
    EXPECT_EQ(model.CommandColumn, 101);
    EXPECT_EQ(model.keyLabels, QStringList{""});
    EXPECT_EQ(model.keyActions, QStringList{""});
    EXPECT_EQ(model.IconColumns[0], 101);
}

TEST_F(Builder, SwappedLabelAndActionColumns)
{
    write("keys.txt", "SPACE#Cmd00#space\nA##a");
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    store.SetParamStr(Setting::LabelActionColumns, "1#0");
    build();
    EXPECT_EQ(model.keyLabels, (QStringList{"Cmd00", ""}));
    EXPECT_EQ(model.keyActions, (QStringList{"#SPACE#", "#A#"}));
}

TEST_F(Builder, EmptyAndMarkerLinesInTheMiddle)
{
    write("keys.txt", "A##a#\n\nB##b#\n\\\\==================\\\\ block two\nC##c#\n");
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    build();
    // The empty line is an inert key in its own cell; the marker line is no key at all.
    EXPECT_EQ(shown(0, 0), "A");
    EXPECT_EQ(shown(1, 0), "");
    EXPECT_EQ(model.cell(1, 0).KeyIndex, 1);
    EXPECT_EQ(model.keyActions[1], "");
    EXPECT_EQ(shown(2, 0), "B");
    EXPECT_EQ(shown(3, 0), "C");
    EXPECT_EQ(shown(4, 0), "(empty)");
}

TEST_F(Builder, FewKeysLeaveTheRestOfTheGridEmpty)
{
    write("keys.txt", "1\n2\n3\n4\n5");
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    // Set beforehand so that the loop proves a build returns cells to Normal, even one that gets
    // no key.
    model.cell(5, 5).state = KeyState::Current;
    model.CurCol = 4;
    build();
    int filled = 0;
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 7; ++row) {
            const int position = row * 10 + col;
            EXPECT_EQ(model.cell(col, row).KeyIndex, position < 5 ? position : -1) << col << "," << row;
            EXPECT_EQ(model.cell(col, row).state, KeyState::Normal);
            filled += model.cell(col, row).KeyIndex >= 0;
        }
    EXPECT_EQ(filled, 5);
}

TEST_F(Builder, ColumnByColumnFillOrder)
{
    store.SetParamStr(Setting::KeyDefinitionFile, path("missing.txt"));
    // Direction 0 fills downwards, so with seven rows the position is col * 7 + row: cell (1, 0)
    // takes key 7 and cell (9, 6) key 9 * 7 + 6 = 69.
    store.SetParamStr(Setting::LabelDirection, "0");
    build();
    EXPECT_EQ(model.cell(0, 1).KeyIndex, 1);
    EXPECT_EQ(model.cell(1, 0).KeyIndex, 7);
    EXPECT_EQ(model.cell(9, 6).KeyIndex, 69);
    EXPECT_EQ(model.fillPosition(1, 0), 7);
}

TEST_F(Builder, IconsComeFromTheIconFileAndOnlyPictureNamesStay)
{
    write("keys.txt", "A##a#\nB##b#");
    write("icons.txt",
          "A##a#picture.gif#picture.PNG#photo.jpeg#noext#cur.bmp\n"
          "B##b#emulate key left\nextra###x.png\n");
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    store.SetParamStr(Setting::IconFile, path("icons.txt"));
    build();
    EXPECT_EQ(model.iconLines.size(), 3);
    // Columns 3 to 7 of the icon file feed keyIcons[0] to keyIcons[4]. The .gif name becomes an
    // empty string, while a suffix in capitals and text without a suffix are kept. The lists
    // follow the three icon lines, not the two keys.
    EXPECT_EQ(model.keyIcons[0], (QStringList{"", "emulate key left", "x.png"}));
    EXPECT_EQ(model.keyIcons[1], (QStringList{"picture.PNG", "", ""}));
    EXPECT_EQ(model.keyIcons[2], (QStringList{"photo.jpeg", "", ""}));
    EXPECT_EQ(model.keyIcons[3], (QStringList{"noext", "", ""}));
    EXPECT_EQ(model.keyIcons[4], (QStringList{"cur.bmp", "", ""}));
}

TEST_F(Builder, AnotherKeyFileKeepsPronunciationsAndIconsOfTheSettingsFiles)
{
    write("main.txt", "A##alpha#a.png\nB##bravo#b.png");
    write("other.txt", "X##xray#x.png");
    store.SetParamStr(Setting::KeyDefinitionFile, path("main.txt"));
    // The labels come from the file named here, while pronunciations and icons still follow the
    // settings. Their lists hold two entries against one key, so the lengths can differ.
    build(path("other.txt"));
    EXPECT_EQ(model.keyLabels, QStringList{"X"});
    EXPECT_EQ(model.pronunciations, (QStringList{"alpha", "bravo"}));
    EXPECT_EQ(model.keyIcons[0], (QStringList{"a.png", "b.png"}));
}

TEST_F(Builder, FirstLabelLosesItsByteOrderMark)
{
    // EF BB BF is the UTF-8 byte order mark. The last escape ends there only because S is no
    // hexadecimal digit; a label starting with A to F would be drawn into it and need a split
    // literal.
    write("keys.txt", "\xEF\xBB\xBFSPACE#Cmd00#space\nA##a#");
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    build();
    EXPECT_EQ(model.keyLabels, (QStringList{"SPACE", "A"}));
}

TEST_F(Builder, BadBytesAndLongLinesNeverStopTheKeyboard)
{
    const QByteArray longLabel(400, 'W');
    write("keys.txt", "A\xFF\xFE##a#\n" + longLabel + "#Cmd00#" + longLabel);
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    build();
    ASSERT_EQ(model.keyLabels.size(), 2);
    EXPECT_EQ(model.keyLabels[0], QString("A") + QChar(0xFFFD) + QChar(0xFFFD));
    EXPECT_EQ(model.keyLabels[1], QString::fromLatin1(longLabel)); // kept whole
    EXPECT_EQ(model.pronunciations[1], QString::fromLatin1(longLabel));
}

TEST_F(Builder, UnreadableKeyFileFallsBackToTheBuiltInKeysAndIsLogged)
{
    // Unlike a missing file, a path that exists but can't be read is logged. The path and the
    // reason are compared as one whole log entry.
    ASSERT_TRUE(QDir(dir.path()).mkdir("keys.txt")); // exists, but no file to read
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    build();
    EXPECT_EQ(model.definitionLines.size(), 80);
    EXPECT_TRUE(logged.contains("Cannot read " + path("keys.txt") + " (Is a folder)"))
        << logged.join("|").toStdString();
}

struct GridCase {
    const char *cols, *rows;
    int expectedCols, expectedRows;
};

void PrintTo(const GridCase &c, std::ostream *os)
{
    *os << c.cols << "x" << c.rows;
}

class GridSizes : public ::testing::TestWithParam<GridCase>
{};

TEST_P(GridSizes, StayWithinTheCellTable)
{
    SettingsStore store;
    KeyboardModel model;
    QStringList logged;
    store.SetParamStr(Setting::ColumnCount, GetParam().cols);
    store.SetParamStr(Setting::RowCount, GetParam().rows);
    KeyboardBuilder::readGrid(model, store, [&](const QString &text) { logged.append(text); });
    EXPECT_EQ(model.ColCount, GetParam().expectedCols);
    EXPECT_EQ(model.RowCount, GetParam().expectedRows);
    // A message is expected exactly when a count differs from the text set: "150" held to 100 is
    // logged, "100" is not.
    const bool changed = QString(GetParam().cols) != QString::number(GetParam().expectedCols)
        || QString(GetParam().rows) != QString::number(GetParam().expectedRows);
    EXPECT_EQ(!logged.isEmpty(), changed);
}

INSTANTIATE_TEST_SUITE_P(Settings, GridSizes,
                         ::testing::Values(GridCase{"10", "7", 10, 7}, GridCase{"100", "100", 100, 100},
                                           GridCase{"150", "7", 100, 7}, GridCase{"0", "-3", 1, 1},
                                           GridCase{"1", "1", 1, 1}));

// Buttons, gaps and borders larger than the screens can show are held to the screens' share of
// a column or row, and the correction is logged.
TEST(GridSizesOnScreens, AreHeldToTheScreensShareOfAColumnOrRow)
{
    // With 10 columns and 7 rows on 1280 x 1024, widths and horizontal gaps end at 1280 / 10 =
    // 128, heights and vertical gaps at 1024 / 7 = 146, rounded down. The border is held to 1024,
    // the screen's height. Only the upper end is limited, so -5 passes unchanged.
    struct Case {
        int line;
        int value;
        int expected;
        int (*read)(const KeyboardGeometry &);
    } cases[] = {
        {Setting::ButtonWidth, 100000, 128, [](const KeyboardGeometry &g) { return g.ButtonWidth; }},
        {Setting::ButtonHeight, 100000, 146, [](const KeyboardGeometry &g) { return g.ButtonHeight; }},
        {Setting::GapX, 5000, 128, [](const KeyboardGeometry &g) { return g.GapX; }},
        {Setting::GapY, 5000, 146, [](const KeyboardGeometry &g) { return g.GapY; }},
        {Setting::BorderWidth, 100000, 1024, [](const KeyboardGeometry &g) { return g.BorderWidth; }},
        {Setting::ButtonWidth, 128, 128, [](const KeyboardGeometry &g) { return g.ButtonWidth; }},
        {Setting::ButtonWidth, -5, -5, [](const KeyboardGeometry &g) { return g.ButtonWidth; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1=%2").arg(c.line).arg(c.value).toStdString());
        SettingsStore store;
        KeyboardModel model;
        QStringList logged;
        store.SetParamInt(Setting::ColumnCount, 10);
        store.SetParamInt(Setting::RowCount, 7);
        store.SetParamInt(c.line, c.value);
        KeyboardBuilder::readGrid(model, store, [&](const QString &text) { logged.append(text); }, QSize(1280, 1024));
        EXPECT_EQ(c.read(model.Geometry), c.expected);
        if (c.expected != c.value) {
            EXPECT_EQ(logged, QStringList{QString("Parameter %1 of %2 held to %3 (the screens)")
                                              .arg(c.line)
                                              .arg(c.value)
                                              .arg(c.expected)});
        } else {
            EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
        }
    }
}

TEST_F(Builder, GridOfHundredByHundredHoldsEveryKeyOfALongFile)
{
    QByteArray text;
    for (int i = 0; i < 12000; ++i)
        text += QByteArray::number(i) + "##\n";
    write("keys.txt", text);
    store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    store.SetParamStr(Setting::ColumnCount, "100");
    store.SetParamStr(Setting::RowCount, "100");
    build();
    // The last of the 10000 cells takes key 99 * 100 + 99 = 9999; keys 10000 to 11999 are loaded
    // but get no cell.
    EXPECT_EQ(model.cell(99, 99).KeyIndex, 9999);
    EXPECT_EQ(shown(99, 99), "9999");
}

} // namespace
