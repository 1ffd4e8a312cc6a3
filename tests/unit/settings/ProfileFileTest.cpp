#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TestFiles.h"

#include "TemporaryWorkFolder.h"

#include <gtest/gtest.h>

namespace {

// Member order matters: logged is constructed before store and destroyed after it, because the
// store's callback appends to it.
struct Profile : ::testing::Test {
    QTemporaryDir dir;
    QStringList logged;
    SettingsStore store{[this](const QString &line) { logged.append(line); }};
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(Profile, MissingFileLoadsDefaultsAndLogs)
{
    store.SetParamStr(Setting::ColumnCount, "3");
    bool applyingBeforeLoad = false;
    // The flag is true only while a load is running, so the hook has to copy it out; after the
    // return it reads false again.
    store.beforeLoad = [&] { applyingBeforeLoad = store.isApplying(); };
    // A false result does not mean an untouched table: the 3 set above has been replaced by the
    // default 10.
    EXPECT_FALSE(store.LoadProfileFile(path("none.ini")));
    EXPECT_EQ(store.rawValue(46), "10");
    EXPECT_EQ(logged.last(), "Load default settings");
    EXPECT_TRUE(applyingBeforeLoad);
    EXPECT_FALSE(store.isApplying());
}

TEST_F(Profile, SaveWritesExactSectionAndKeepsForeignSections)
{
    const QString file = path("p.ini");
    // The store's own section sits in the middle here, with an old item and a subsection of its
    // name. Saving drops both, lets the foreign sections close up in their order and puts the new
    // section at the end.
    writeAll(file,
             "[TApplication.fmAbout]\r\nStarts=12\r\n\r\n"
             "[TApplication.FormSettings.settings1_Lines]\r\nCount=1\r\nItem0=old\r\n"
             "[TApplication.FormSettings.settings1_Lines.Sub]\r\nX=1\r\n"
             "[Other]\r\nKey=Wert ü\r\n");
    store.SetParamStr(Setting::KeyboardWidth, "1234");
    ASSERT_TRUE(store.SaveProfileFile(file));
    EXPECT_FALSE(store.isApplying());
    const QByteArray text = readAll(file);
    EXPECT_TRUE(text.startsWith("[TApplication.fmAbout]\r\nStarts=12\r\n\r\n[Other]\r\nKey=Wert \xc3\xbc\r\n"));
    EXPECT_TRUE(
        text.contains("[TApplication.FormSettings.settings1_Lines]\r\nCount=232\r\nItem0=VALUES\r\nItem1=1\r\n"));
    EXPECT_TRUE(text.contains("\r\nItem44=1234\r\n"));
    EXPECT_TRUE(text.endsWith("Item231=150\r\n"));
    EXPECT_FALSE(text.contains("Sub]"));
    EXPECT_FALSE(text.contains("old"));
}

TEST_F(Profile, OtherProgramsSectionsAreWrittenBackByteForByte)
{
    // Latin-1 text, LF and lone CR line ends and a line without an end belong to whoever
    // wrote them.
    const QString file = path("p.ini");
    // The bytes \xfc and \xe9 are not valid UTF-8 here, so decoding and re-encoding the text would
    // change them. The last line has no end; the save adds "\r\n" after it so that its own section
    // header starts on a new line.
    const QByteArray foreign = "[Other]\r\nKey=Wert \xfc\r\nbare line\n[Unix]\nA=\xe9t\xe9\rB=2";
    // The literal is split after \xa0 because the 'a' of "amble" would otherwise be read as a
    // further digit of the hex escape.
    writeAll(file,
             "pre\xa0"
             "amble\r\n"
                 + foreign);
    ASSERT_TRUE(store.SaveProfileFile(file));
    const QByteArray text = readAll(file);
    EXPECT_TRUE(text.startsWith("pre\xa0"
                                "amble\r\n"
                                + foreign + "\r\n[TApplication.FormSettings.settings1_Lines]\r\n"))
        << text.left(200).toPercentEncoding().constData();
}

TEST_F(Profile, HugeCountWithNothingBehindItIsNotWrittenBack)
{
    const QString file = path("huge.ini");
    writeAll(file, "[TApplication.FormSettings.settings1_Lines]\r\nCount=100000\r\nItem46=7\r\n");
    ASSERT_TRUE(store.LoadProfileFile(file));
    EXPECT_EQ(store.lineCount(), 232);
    EXPECT_EQ(store.GetParamStr(Setting::ColumnCount), "7");
    EXPECT_TRUE(logged.contains("Profile Count 100000 reduced to 232: the lines after it are empty"))
        << logged.join('|').toStdString();
    ASSERT_TRUE(store.SaveProfileFile(file));
    // 100000 empty items would need at least 8 bytes each, 800000 in all, so this bound shows that
    // the reduced count was written.
    EXPECT_LT(readAll(file).size(), 20000);

    // Lines that hold something are all kept, however many.
    QByteArray big = "[TApplication.FormSettings.settings1_Lines]\r\nCount=100000\r\n";
    // Each item holds its own number, so reading 99999 at the last line proves that nothing was
    // cut or shifted.
    for (int i = 0; i < 100000; ++i)
        big += "Item" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    writeAll(file, big);
    ASSERT_TRUE(store.LoadProfileFile(file));
    EXPECT_EQ(store.lineCount(), 100000);
    EXPECT_EQ(store.rawValue(99999), "99999");
}

TEST_F(Profile, RoundTripKeepsEveryValue)
{
    const QString file = path("round.ini");
    // The value itself contains '=' and '#', so a loader must split an item at its first '=' only;
    // the next value must keep its outer spaces.
    store.SetParamStr(Setting::KeyDefinitionFile, "Tastatur=ä#ö.txt");
    store.SetParamStr(Setting::TargetTitle, "  spaced  ");
    ASSERT_TRUE(store.SaveProfileFile(file));
    SettingsStore other;
    ASSERT_TRUE(other.LoadProfileFile(file));
    EXPECT_EQ(other.values(), store.values());
}

TEST_F(Profile, ShortProfileKeepsItsCount)
{
    const QString file = path("short.ini");
    QByteArray text = "[TApplication.FormSettings.settings1_Lines]\r\nCount=200\r\n";
    for (int i = 0; i < 200; ++i)
        text += "Item" + QByteArray::number(i) + "=" + (i == 46 ? "12" : "") + "\r\n";
    writeAll(file, text);
    ASSERT_TRUE(store.LoadProfileFile(file));
    EXPECT_EQ(store.lineCount(), 200);
    EXPECT_EQ(store.GetParamInt(Setting::ColumnCount), 12);
    EXPECT_EQ(store.GetParamStr(Setting::KeyboardWidth), "900"); // empty item reads as its default
    // These two read as empty and 0, unlike the width above, which gets its default.
    EXPECT_EQ(store.GetParamStr(Setting::SuggestionVisible), "");
    EXPECT_EQ(store.GetParamInt(Setting::SuggestionHeight), 0);
    store.SetParamStr(Setting::MainVocabularyFile, "x");
    EXPECT_EQ(store.rawValue(210), "");
    ASSERT_TRUE(store.SaveProfileFile(file));
    const QByteArray saved = readAll(file);
    EXPECT_TRUE(saved.contains("Count=200\r\n"));
    EXPECT_TRUE(saved.endsWith("Item199=\r\n"));
    // The load logs the path of the file before anything else.
    EXPECT_EQ(logged.first(), file);
}

TEST_F(Profile, DamagedSectionKeepsTheValuesOfTheLastLoad)
{
    const QString good = path("good.ini");
    store.SetParamStr(Setting::ColumnCount, "4");
    ASSERT_TRUE(store.SaveProfileFile(good));
    // The unsaved 9 must be lost: a damaged file brings back the 4 that was saved last. Only the
    // first file in the loop meets the 9; for the others the check is that 4 stays.
    store.SetParamStr(Setting::ColumnCount, "9");
    for (const QByteArray &content :
         {QByteArray("[Other]\r\nA=1\r\n"), QByteArray("[TApplication.FormSettings.settings1_Lines]\r\nCount=0\r\n"),
          QByteArray("[TApplication.FormSettings.settings1_Lines]\r\nCount=abc\r\n"),
          QByteArray("[TApplication.FormSettings.settings1_Lines]\r\nCount=999999999\r\n")}) {
        const QString bad = path("bad.ini");
        writeAll(bad, content);
        // The result is true because the file exists, although none of its values could be used.
        EXPECT_TRUE(store.LoadProfileFile(bad));
        EXPECT_EQ(store.rawValue(46), "4") << content.constData();
        EXPECT_EQ(store.lineCount(), 232);
    }
}

TEST_F(Profile, LoadRunsHooksAndRewritesLineTwo)
{
    QStringList calls;
    // Both hooks also run when the file is missing: the first still sees the old 3, the second
    // already sees the default 10.
    store.beforeLoad = [&] { calls << "before:" + store.rawValue(46); };
    store.afterLoad = [&] { calls << "after:" + store.rawValue(46); };
    store.installationId = [] { return QStringLiteral("abc123"); };
    store.SetParamStr(Setting::ColumnCount, "3");
    store.LoadProfileFile(path("none.ini"));
    EXPECT_EQ(calls, (QStringList{"before:3", "after:10"}));
    EXPECT_EQ(store.rawValue(2), "abc123");
}

TEST_F(Profile, ResetNameLoadsAFileOfThatNameWhenPresent)
{
    TemporaryWorkFolder current;
    store.SetParamStr(Setting::ColumnCount, "5");
    // Despite its wording the name is treated as a relative file name. Once such a file exists,
    // loading it gives the saved 5, neither the 6 in memory nor the default 10.
    store.SaveProfileFile(QStringLiteral("reset_to_default_if_file_not_found"));
    store.SetParamStr(Setting::ColumnCount, "6");
    EXPECT_TRUE(store.LoadProfileFile(QStringLiteral("reset_to_default_if_file_not_found")));
    EXPECT_EQ(store.rawValue(46), "5");
}

TEST_F(Profile, UnwritableFileIsReportedNotFatal)
{
    EXPECT_FALSE(store.SaveProfileFile(path("missing-dir/p.ini")));
    EXPECT_TRUE(logged.last().startsWith("Cannot write profile"));
    // The failing path has to clear the flag too, or the store would seem busy from then on.
    EXPECT_FALSE(store.isApplying());
}

} // namespace
