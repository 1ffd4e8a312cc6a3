// The language tables and their rules: which table a setting chooses, the 313-line rule,
// blocks, captions by position with the "#" rule, messages and the dump.
#include "core/Log.h"
#include "core/SafeFile.h"
#include "localisation/Localisation.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using LanguageTable::Language;
using LanguageTable::LanguageBlock;

const QStringList &english()
{
    return LanguageTable::builtIn(Language::English);
}
const QStringList &russian()
{
    return LanguageTable::builtIn(Language::Russian);
}
const QStringList &french()
{
    return LanguageTable::builtIn(Language::French);
}

// The file form ends each line with a carriage return and line feed, the last line included; the
// byte-order mark test below relies on this when it changes the line ends.
QByteArray fileText(const QStringList &lines)
{
    return LanguageTable::toFileText(lines);
}

// A language table that differs from every built-in one on every caption, comment and message.
QStringList customTable(int lines = LanguageTable::kLineCount)
{
    QStringList table = english();
    // Separators stay as they are, so the blocks keep their places and sizes while all other
    // lines, even empty ones, differ from English.
    for (QString &line : table)
        if (!LanguageTable::isSeparator(line))
            line = QStringLiteral("custom ") + line;
    while (table.size() < lines)
        table.append(QStringLiteral("extra"));
    // 312 drops the last line of the table, and 314 keeps one "extra" line after it. Either count
    // makes the file unusable as a language table.
    return table.mid(0, lines);
}

// Elements with captions, as a window would offer them.
struct FakeWindow {
    QStringList captions;
    explicit FakeWindow(int count)
        : captions(count, QString())
    {}
    // Each slot reads and writes the caption at its index in this window, so the window must
    // outlive the slots and keep its number of captions.
    CaptionSlots captionSlots()
    {
        CaptionSlots elements;
        for (qsizetype i = 0; i < captions.size(); ++i)
            elements.push_back(
                {[this, i] { return captions[i]; }, [this, i](const QString &text) { captions[i] = text; }});
        return elements;
    }
};

// Gives each test an empty working folder, a settings store, and a Localisation whose results land
// in plain members that can be compared. The store is declared before the Localisation because
// that is constructed from it.
struct LanguageRules : ::testing::Test {
    QTemporaryDir dir;
    // Taken when the fixture is built, before SetUp changes the folder.
    QString previous = QDir::currentPath();
    SettingsStore store;
    Localisation localisation{store};
    // 45 and 17 are the sizes of the two caption blocks, so each caption of a full table has an
    // element to go to.
    FakeWindow keyboard{45};
    FakeWindow settings{17};
    QStringList gridComments;
    QString valuesHeader;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Settings may name a language file without a folder, such as "mine.lng"; such names are
        // looked up in the current folder.
        QDir::setCurrent(dir.path());
        // The fourth target is left empty: a caller need not supply them all.
        localisation.setTargets({[this] { return keyboard.captionSlots(); },
                                 [this] { return settings.captionSlots(); },
                                 [this](const QStringList &comments) { gridComments = comments; },
                                 {},
                                 [this](const QString &title) { valuesHeader = title; }});
    }
    void TearDown() override
    {
        // Leaves the temporary folder before the fixture's members are destroyed, which deletes
        // it.
        QDir::setCurrent(previous);
        // Other tests expect the messages of the built-in English table.
        localisation.LoadLanguage(QString(), english());
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST(BuiltInTables, HaveTheSameBlocksAndEmptyLinesInTheSamePlaces)
{
    for (const QStringList *table : {&english(), &russian(), &french()}) {
        // The line-by-line loop below indexes each table up to this count, so a shorter table must
        // stop the test here.
        ASSERT_EQ(table->size(), LanguageTable::kLineCount);
        EXPECT_TRUE(LanguageBlock(*table, 0).isEmpty());
        // The four blocks hold 45 + 17 + 218 + 28 = 308 lines; with the five separators around
        // them that makes 313.
        EXPECT_EQ(LanguageBlock(*table, 1).size(), 45);
        EXPECT_EQ(LanguageBlock(*table, 2).size(), 17);
        EXPECT_EQ(LanguageBlock(*table, 3).size(), 218);
        EXPECT_EQ(LanguageBlock(*table, 4).size(), 28);
        for (int i = 0; i < LanguageTable::kLineCount; ++i) {
            // English is the pattern: a translation with a line added in one place and dropped in
            // another would keep the count but shift a separator or an empty line.
            EXPECT_EQ(LanguageTable::isSeparator((*table)[i]), LanguageTable::isSeparator(english()[i]))
                << "line " << i;
            EXPECT_EQ((*table)[i].isEmpty(), english()[i].isEmpty()) << "line " << i;
        }
    }
    EXPECT_NE(russian(), english());
    EXPECT_NE(french(), english());
    EXPECT_EQ(LanguageBlock(russian(), 2).first(), "Настройки");
    EXPECT_EQ(LanguageBlock(french(), 2).first(), "Paramètres");
}

TEST(BuiltInTables, EnglishCommentsAreTheSettingsTableComments)
{
    const QStringList comments = LanguageBlock(english(), LanguageTable::SettingComments);
    // Lines newer than the language tables (218 on) keep their English comment in the grid.
    ASSERT_LE(comments.size(), SettingsDefaults::kLineCount);
    // The position in the block is the number of the setting, so the two tables must agree line by
    // line.
    for (int line = 0; line < comments.size(); ++line)
        EXPECT_EQ(comments[line], QString::fromUtf8(SettingsDefaults::table()[size_t(line)].comment))
            << "line " << line;
    // Captions 11 to 16, the last six of the 17, are the action title and its entries.
    const QStringList captions = LanguageBlock(english(), LanguageTable::SettingsCaptions);
    EXPECT_EQ(
        captions.mid(11),
        (QStringList{"Action", "Load Profile", "Set Current", "Load from File", "Save to File", "Reset to Default"}));
}

// The voice of setting 39 is speech-dispatcher's: no table names a Windows speech service.
TEST(BuiltInTables, TheKeyPronunciationCommentNamesSpeechDispatcher)
{
    const int line = 39;
    for (const QStringList *table : {&english(), &russian(), &french()}) {
        const QString comment = LanguageBlock(*table, LanguageTable::SettingComments).value(line);
        // The translations differ in the spaces around the hyphen, so either form is accepted.
        EXPECT_TRUE(comment.contains("2 - speech-dispatcher") || comment.contains("2-speech-dispatcher")) << comment.toStdString();
        EXPECT_FALSE(comment.contains("SAPI")) << comment.toStdString();
    }
    EXPECT_STREQ(SettingsDefaults::table()[line].comment,
                 "Pronunciation of keys (0-disable; 1-sound files; 2-speech-dispatcher default)");
}

// Block n runs from the nth separator to the next one, or to the end of the table. For separator,
// "a", separator, "b", "c", block 2 is "b" and "c". A line counts as a separator as soon as it
// contains the separator text, so a byte-order mark in front of it does no harm.
TEST(LanguageBlocks, AreReadBetweenSeparators)
{
    const QString sep = LanguageTable::kBlockSeparator;
    struct Case {
        const char *name;
        QStringList table;
        int block;
        QStringList expected;
    } cases[] = {
        {"lines before the first separator are block 0", {"a", sep, "b"}, 1, {"b"}},
        {"block 0 is never returned", {"a", sep, "b"}, 0, {}},
        {"a negative block is empty", {sep, "b"}, -1, {}},
        {"an empty table has no blocks", {}, 1, {}},
        {"the next separator ends the block", {sep, "a", "", sep, "b", sep}, 1, {"a", ""}},
        {"a block past the last separator runs to the end", {sep, "a", sep, "b", "c"}, 2, {"b", "c"}},
        {"a missing block is empty", {sep, "a", sep}, 3, {}},
        {"a line containing the separator is one",
         {QStringLiteral("\uFEFF") + sep, "a", "x" + sep + "y", "b"},
         1,
         {"a"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LanguageBlock(c.table, c.block), c.expected) << c.name;
}

TEST_F(LanguageRules, TheLanguageSettingChoosesTheTable)
{
    // This is the name looked up for the setting "Rus". The other files are reached only when the
    // setting holds their own name.
    writeAll(path("LanguageRus.lng"), fileText(customTable()));
    writeAll(path("mine.lng"), fileText(customTable()));
    writeAll(path("short.lng"), fileText(customTable(312)));
    writeAll(path("long.lng"), fileText(customTable(314)));
    struct Case {
        const char *setting;
        QStringList expected;
    } cases[] = {
        {"Eng", english()},       {"Fre", french()},
        {"Rus", customTable()}, // a file of the language's name overrides its built-in table
        {"eng", english()},     // not "Eng": a file path, and there is no such file
        {"RUS", english()},       {"mine.lng", customTable()},
        {"short.lng", english()}, // 312 lines: ignored
        {"long.lng", english()},  {"missing.lng", english()},
    };
    // The cases run one after another on the same windows, so each must also replace what the one
    // before it left there.
    for (const Case &c : cases) {
        store.SetParamStr(Setting::Language, QString::fromUtf8(c.setting));
        localisation.ApplyLanguageSetting();
        EXPECT_EQ(localisation.table(), c.expected) << c.setting;
        EXPECT_EQ(keyboard.captions, LanguageBlock(c.expected, 1)) << c.setting;
        EXPECT_EQ(settings.captions, LanguageBlock(c.expected, 2)) << c.setting;
        // The comments go to the grid as a whole block, while the captions above are set element
        // by element.
        EXPECT_EQ(gridComments, LanguageBlock(c.expected, 3)) << c.setting;
        EXPECT_EQ(store.rawValue(Setting::Language), QString::fromUtf8(c.setting)) << "the setting is only read";
    }
}

// The tables have no line for the settings grid's value title: it follows the language whose
// comment title the table in use carries.
TEST_F(LanguageRules, TheValueTitleFollowsTheLanguage)
{
    // A missing file falls back to the English table, and the title follows the table, not the
    // setting.
    const std::pair<const char *, const char *> cases[] = {
        {"Rus", "ЗНАЧЕНИЯ"}, {"Fre", "VALEURS"}, {"Eng", "VALUES"}, {"missing.lng", "VALUES"}};
    for (const auto &[setting, title] : cases) {
        store.SetParamStr(Setting::Language, QString::fromUtf8(setting));
        localisation.ApplyLanguageSetting();
        EXPECT_EQ(valuesHeader, QString::fromUtf8(title)) << setting;
    }
}

TEST_F(LanguageRules, AFileIsTakenByItsLineCountAlone)
{
    writeAll(path("312.lng"), fileText(customTable(312)));
    writeAll(path("313.lng"), fileText(customTable(313)));
    // The result tells whether the file existed, not whether it was used: with 312 lines it is
    // true, yet the table is the fallback given as second argument.
    EXPECT_TRUE(localisation.LoadLanguage(path("312.lng"), french()));
    EXPECT_EQ(localisation.table(), french());
    EXPECT_TRUE(localisation.LoadLanguage(path("313.lng"), french()));
    EXPECT_EQ(localisation.table(), customTable());
    // No file at all gives false, and the fallback applies just the same.
    EXPECT_FALSE(localisation.LoadLanguage(path("none.lng"), russian()));
    EXPECT_EQ(localisation.table(), russian());

    // Line ends of either kind, no final line end, a byte-order mark: the same 313 lines.
    QByteArray text = "\xEF\xBB\xBF" + fileText(customTable()).replace("\r\n", "\n");
    // Cuts off the last line feed, so the final line has no line end.
    text.chop(1);
    writeAll(path("bom.lng"), text);
    // The fallback differs from the file's content, so a refused file could not pass unnoticed.
    localisation.LoadLanguage(path("bom.lng"), french());
    EXPECT_EQ(localisation.table(), customTable());
    EXPECT_EQ(LanguageBlock(localisation.table(), 1).size(), 45);
}

// A caregiver may pick any file in Set Language File: one far too large for a language file is
// refused before it is read, with a log line, and the built-in table applies.
TEST_F(LanguageRules, AFileTooLargeForALanguageFileGivesTheBuiltInTable)
{
    // The line count stays right and only the size is wrong, so nothing but the size limit can
    // turn this file down.
    QStringList padded = customTable();
    padded[1] += QString(int(FileLimits::kLanguageBytes), QLatin1Char('x')); // still 313 lines
    writeAll(path("huge.lng"), fileText(padded));
    const QString previousLog = Log::fileName();
    Log::setFileName(path("clavimo.log"));
    // True although the content is not used: the file does exist.
    EXPECT_TRUE(localisation.LoadLanguage(path("huge.lng"), french()));
    Log::setFileName(previousLog);
    EXPECT_EQ(localisation.table(), french());
    EXPECT_EQ(keyboard.captions, LanguageBlock(french(), 1));
    EXPECT_TRUE(readAll(path("clavimo.log")).contains("Cannot read the language file " + path("huge.lng").toUtf8()));

    // Just within the limit, it is a language file like any other.
    padded[1].chop(int(fileText(padded).size() - FileLimits::kLanguageBytes));
    // Each "x" is one byte, so removing the excess leaves a file of exactly the permitted size,
    // which is accepted.
    writeAll(path("large.lng"), fileText(padded));
    localisation.LoadLanguage(path("large.lng"), french());
    EXPECT_EQ(localisation.table(), padded);
}

// The tables carry the bare product name; a build that names a home page shows it after the
// name, and a table with a caption of its own keeps it.
TEST_F(LanguageRules, TheHomePageFollowsTheProductNameInTheCaption)
{
    Localisation withPage(store, QStringLiteral("https://clavimo.example.org"));
    // Only the keyboard window is given; the other targets stay empty and are passed over.
    Localisation::Targets targets;
    targets.keyboardWindow = [this] { return keyboard.captionSlots(); };
    withPage.setTargets(targets);
    for (Language language : {Language::English, Language::Russian, Language::French}) {
        withPage.setLanguage(language);
        EXPECT_EQ(keyboard.captions[0], "Clavimo by https://clavimo.example.org");
        // Only the first caption gets the page; another one stays as the table has it.
        EXPECT_EQ(keyboard.captions[7], LanguageBlock(LanguageTable::builtIn(language), 1)[7]);
    }
    writeAll(path("mine.lng"), fileText(customTable()));
    // The first caption is now "custom Clavimo" rather than the bare product name, so no page is
    // added.
    withPage.setLanguageFile(path("mine.lng"));
    EXPECT_EQ(keyboard.captions[0], "custom Clavimo");
    localisation.setLanguage(Language::English); // a build without a home page
    EXPECT_EQ(keyboard.captions[0], "Clavimo");
}

TEST_F(LanguageRules, AStructureOfWrongBlocksIsAppliedAsItIs)
{
    // 313 lines without separators: no captions, comments or messages come from it.
    writeAll(path("flat.lng"), fileText(QStringList(313, QStringLiteral("x"))));
    // A marker in each caption shows whether it was written to.
    keyboard.captions.fill(QStringLiteral("kept"));
    localisation.LoadLanguage(path("flat.lng"), english());
    // With no caption lines to hand out, each element keeps the text it had.
    EXPECT_EQ(keyboard.captions, QStringList(45, QStringLiteral("kept")));
    // The comments, by contrast, are replaced by an empty list.
    EXPECT_TRUE(gridComments.isEmpty());
    EXPECT_EQ(localisation.message(25), "");
    EXPECT_EQ(LangMessage(25), "");
}

TEST_F(LanguageRules, MessagesComeFromTheTableInUse)
{
    localisation.setLanguage(Language::English);
    EXPECT_EQ(LangMessage(1), "Current Button");
    EXPECT_EQ(LangMessage(26), "Latest Version: \"%s\"");
    EXPECT_EQ(LangMessage(28), "You already have a latest version");
    // Messages are numbered from 1 and the block has 28 lines, so 28 is the last and 29 gives an
    // empty string.
    EXPECT_EQ(LangMessage(29), "");
    localisation.setLanguage(Language::Russian);
    EXPECT_EQ(LangMessage(27), "Ошибка соединения");
    EXPECT_EQ(localisation.message(25), "Сведения о доступных обновлениях");
    localisation.setLanguage(Language::French);
    EXPECT_EQ(LangMessage(27), "Erreur de connexion");
    // The placeholder must survive translation, because the version is put in its place.
    EXPECT_TRUE(LangMessage(26).contains(QStringLiteral("%s")));
}

// Unlike applying the setting, which only reads it, choosing a language entry also stores the
// short name of the language.
TEST_F(LanguageRules, LanguageEntriesApplyAndKeepTheLanguage)
{
    localisation.setLanguage(Language::Russian);
    EXPECT_EQ(store.rawValue(Setting::Language), "Rus");
    EXPECT_EQ(keyboard.captions[7], "Меню");
    localisation.setLanguage(Language::French);
    EXPECT_EQ(store.rawValue(Setting::Language), "Fre");
    EXPECT_EQ(settings.captions[11], "Action");
    // The index is the number of the setting whose comment is shown.
    EXPECT_EQ(gridComments[46], "Nombre de boutons par ligne");
    localisation.setLanguage(Language::English);
    EXPECT_EQ(store.rawValue(Setting::Language), "Eng");
    EXPECT_EQ(keyboard.captions[7], "Menu");
}

TEST_F(LanguageRules, SetLanguageFileNamesTheFileOnlyWhenItExisted)
{
    localisation.setLanguage(Language::French);
    const QStringList frenchCaptions = keyboard.captions;

    // An empty path changes nothing: setting, table and captions all stay French.
    localisation.setLanguageFile(QString()); // the dialog was cancelled
    EXPECT_EQ(store.rawValue(Setting::Language), "Fre");
    EXPECT_EQ(localisation.table(), french());
    EXPECT_EQ(keyboard.captions, frenchCaptions);

    // A file that does not exist leaves the setting alone but still loads the English fallback, so
    // the table in use and the stored language differ from here on.
    localisation.setLanguageFile(path("missing.lng"));
    EXPECT_EQ(store.rawValue(Setting::Language), "Fre");
    EXPECT_EQ(localisation.table(), english());

    writeAll(path("mine.lng"), fileText(customTable()));
    localisation.setLanguageFile(path("mine.lng"));
    // The path is stored as it was given, here with its folder.
    EXPECT_EQ(store.rawValue(Setting::Language), path("mine.lng"));
    EXPECT_EQ(localisation.table(), customTable());
}

TEST_F(LanguageRules, AHashCaptionIsKeptAndTheNextElementTakesItsLine)
{
    // Set before the language is applied, as the walk decides by the caption it finds in the
    // element.
    keyboard.captions[1] = QStringLiteral("#mine");
    localisation.setLanguage(Language::English);
    const QStringList lines = LanguageBlock(english(), 1);
    EXPECT_EQ(keyboard.captions[0], lines[0]);
    EXPECT_EQ(keyboard.captions[1], "#mine");
    EXPECT_EQ(keyboard.captions[2], lines[1]);
    EXPECT_EQ(keyboard.captions[44], lines[43]);
    localisation.setLanguage(Language::Russian);
    EXPECT_EQ(keyboard.captions[1], "#mine");

    // Collecting does not pass over the "#" caption, so the list has one entry for each element.
    QStringList collected;
    CollectCaptions(keyboard.captionSlots(), collected);
    EXPECT_EQ(collected, keyboard.captions);
}

TEST_F(LanguageRules, TheWalkEndsWhenTheLinesRunOut)
{
    FakeWindow window(3);
    window.captions = {"a", "b", "c"};
    // Two lines for three elements: the third keeps its "c" instead of being emptied.
    ApplyCaptions(window.captionSlots(), {"1", "2"});
    EXPECT_EQ(window.captions, (QStringList{"1", "2", "c"}));
}

TEST_F(LanguageRules, TheDumpOfEnglishIsTheTableWithoutMessages)
{
    localisation.setLanguage(Language::English);
    const QStringList dump = localisation.currentLanguageDump();
    // 45 + 17 + 218 lines and the four separators before, between and after them make 284; the 28
    // messages and the closing separator are left out.
    EXPECT_EQ(dump.size(), 284);
    EXPECT_EQ(dump, english().mid(0, 284));

    ASSERT_TRUE(localisation.dumpCurrentLanguage(path("CurrentLanguage.lng")));
    bool existed = false;
    // Reading the file back must give the same lines, so writing adds and loses none.
    EXPECT_EQ(LanguageTable::readLines(path("CurrentLanguage.lng"), &existed), dump);
    // With the messages and a closing separator it is a language file again.
    QStringList completed = dump + LanguageBlock(english(), 4);
    completed.append(LanguageTable::kBlockSeparator);
    writeAll(path("again.lng"), fileText(completed));
    // 284 + 28 + 1 = 313 lines, so the file is accepted. With French as the fallback, an English
    // table can only have come from the file.
    localisation.LoadLanguage(path("again.lng"), french());
    EXPECT_EQ(localisation.table(), english());
}

} // namespace
