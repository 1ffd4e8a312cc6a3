// What the settings grid offers per line, apart from widgets.
#include "core/ColorText.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsGrid.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using SettingsGrid::Editor;

TEST(SettingsGrid, EachLineGetsItsEditor)
{
    // Neighbouring lines can differ, as 217 and 218 do, and a line outside the table gets the
    // plain text editor.
    const std::pair<int, Editor> cases[] = {
        {Setting::KeyDefinitionFile, Editor::OpenFile},
        {Setting::IconKeyColor, Editor::Color},
        {Setting::CurrentWorkFile, Editor::SaveFile},
        {Setting::KeyStateFont, Editor::Font},
        {Setting::SelectBarFont, Editor::Font},
        {Setting::SelectorMode, Editor::Text},
        {Setting::Header, Editor::Text},
        {217, Editor::Color},
        {218, Editor::Text},
        {-1, Editor::Text},
    };
    for (const auto &[line, editor] : cases)
        EXPECT_EQ(SettingsGrid::editorFor(line), editor) << "line " << line;
}

TEST(SettingsGrid, GroupColoursFollowTheWindowTheLinesBelongTo)
{
    const std::pair<int, const char *> cases[] = {
        {1, "FFFFFF"},   {23, "999999"},  {36, "999999"},  {37, ""},        {0, ""},
        {41, "FF0000"},  {85, "FF0000"},  {90, ""},        {101, "0000FF"}, {131, "00FF00"},
        {161, "FFFF00"}, {201, "00FFFF"}, {217, "00FFFF"}, {218, "FF0000"}, {222, "FF0000"}, {223, "00FFFF"},
        {225, "00FFFF"}, {226, "FF0000"}, {231, "FF0000"}, {SettingsDefaults::kLineCount, ""},
    };
    for (const auto &[line, colour] : cases)
        EXPECT_EQ(SettingsGrid::groupColor(line), QString::fromLatin1(colour)) << "line " << line;
}

// Every group colour carries its line numbers at a contrast of at least 4.5 (the usual floor
// for text); the blue of the output window's lines once had black numbers at 2.4.
TEST(SettingsGrid, LineNumbersAreReadableOnEveryGroupColour)
{
    for (int line = 0; line < SettingsDefaults::kLineCount; ++line) {
        const QColor group = ColorText::fromText(SettingsGrid::groupColor(line));
        // A line without a group has an empty colour text, which gives an invalid QColor; there is
        // nothing to measure.
        if (!group.isValid())
            continue;
        EXPECT_GE(SettingsGrid::contrastRatio(SettingsGrid::textColorOn(group), group), 4.5)
            << "line " << line << " on " << SettingsGrid::groupColor(line).toStdString();
    }
    // Pure blue has a luminance of 0.0722, so white on it reaches 1.05 / 0.1222, about 8.6.
    EXPECT_EQ(SettingsGrid::textColorOn(QColor(0, 0, 255)), QColor(Qt::white));
    EXPECT_EQ(SettingsGrid::textColorOn(QColor(255, 255, 0)), QColor(Qt::black));
    // Black and white give the largest possible ratio, (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(SettingsGrid::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
}

TEST(SettingsGrid, OnlySixHexadecimalDigitsShowASwatch)
{
    // Length alone does not decide: " 00000" and the alias "GOTO#6" have six characters too, but
    // not six hexadecimal digits.
    const std::pair<const char *, bool> cases[] = {
        {"000000", true},   {"FF0000", true},  {"abcDEF", true},  {"123456", true}, {"12345", false},
        {"1234567", false}, {"00000G", false}, {" 00000", false}, {"", false},      {"GOTO#6", false},
    };
    for (const auto &[value, swatch] : cases)
        EXPECT_EQ(SettingsGrid::showsSwatch(QString::fromLatin1(value)), swatch) << value;
}

TEST(SettingsGrid, ChosenFilesAreStoredWithoutTheirFolder)
{
    EXPECT_EQ(SettingsGrid::storedFileName("/home/carer/keyboards/Keys-Fr.txt"), "Keys-Fr.txt");
    EXPECT_EQ(SettingsGrid::storedFileName("Keys-Fr.txt"), "Keys-Fr.txt");
    // The comment column gets what the other two leave, less a fixed 25: 800 - 25 - 100 - 25 =
    // 650, and 1000 - 40 - 160 - 25 = 775.
    EXPECT_EQ(SettingsGrid::commentColumnWidth(800, 25, 100), 650);
    EXPECT_EQ(SettingsGrid::commentColumnWidth(1000, 40, 160), 775);
}

TEST(ColorToHex, GivesRedFirstInUpperCase)
{
    EXPECT_EQ(ColorText::ColorToHex(QColor(255, 0, 0)), "FF0000");
    // A component below 16 keeps its leading zero, 0x0c becoming "0C", so the text has six digits.
    EXPECT_EQ(ColorText::ColorToHex(QColor(0x12, 0xab, 0x0c)), "12AB0C");
    EXPECT_EQ(ColorText::ColorToHex(ColorText::fromText("A1B2C3")), "A1B2C3");
}

TEST(SettingsStoreChanges, EveryChangeOfTheTableIsTold)
{
    QTemporaryDir dir;
    SettingsStore store;
    QList<int> told;
    const int id = store.addChangeListener([&told](int line) { told.append(line); });
    store.SetParamStr(Setting::ColumnCount, "12");
    store.SetParamStr(Setting::ColumnCount, "12"); // no change, nothing told
    store.SetParamStr(Setting::RowCount, " ");
    store.GetParamStr(Setting::RowCount); // the blank line takes its default
    store.SetParamStr(Setting::ButtonWidth, "wide");
    store.GetParamInt(Setting::ButtonWidth);
    store.LoadProfileFile(dir.filePath("none.ini"));
    EXPECT_EQ(told, (QList<int>{46, 47, 47, 48, 48, -1, -1}));
    store.removeChangeListener(id);
    // This does change the value, so the unchanged count of 7 shows that the listener is gone.
    store.SetParamStr(Setting::ColumnCount, "3");
    EXPECT_EQ(told.size(), 7);
}

} // namespace
