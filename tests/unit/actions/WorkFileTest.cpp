/*
 * Saves and loads work files in real temporary folders and compares the bytes on disk with the
 * text in memory. On disk each line ends in CR LF, while in memory lines are joined by a single
 * LF, so the save, load and round-trip tests together fix how the last line break is treated. The
 * remaining tests cover invalid UTF-8, the line length limit and failures, after which the
 * caller's text has to be unchanged.
 */
#include "actions/WorkFile.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WorkFile, WritesUtf8LinesEndingInCrLfWithoutByteOrderMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.txt");
    ASSERT_TRUE(WorkFile::save(path, QString::fromUtf8("ab\ncdé 😀\n"), nullptr));
    // The text's final LF opens a third, empty line, and that line gets its own CR LF, hence the
    // two at the end.
    EXPECT_EQ(readAll(path), QByteArray("ab\r\ncd\xc3\xa9 \xf0\x9f\x98\x80\r\n\r\n"));

    // An empty text is the exception: it gives zero bytes, not one empty line.
    ASSERT_TRUE(WorkFile::save(path, QString(), nullptr));
    EXPECT_EQ(readAll(path), QByteArray());
}

struct LoadCase {
    QByteArray bytes;
    const char *text;
};

// Percent encoding keeps line breaks and the byte order mark readable in test output.
void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << '"' << c.bytes.toPercentEncoding().toStdString() << '"';
}

class WorkFileLoad : public ::testing::TestWithParam<LoadCase>
{};

TEST_P(WorkFileLoad, SplitsLinesAtAnyBreak)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.txt");
    writeAll(path, GetParam().bytes);
    // Starting from a non-empty value shows that loading replaces the text, even when the file is
    // empty.
    QString text = "old";
    ASSERT_TRUE(WorkFile::load(path, &text, nullptr));
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text));
}

// Exactly one final break is dropped, so "ab\r\n\r\n" loads as "ab\n" and not as "ab".
INSTANTIATE_TEST_SUITE_P(Files, WorkFileLoad,
                         ::testing::Values(LoadCase{"ab\r\ncde\r\n", "ab\ncde"}, LoadCase{"ab\ncde", "ab\ncde"},
                                           LoadCase{"ab\rcde\r", "ab\ncde"}, LoadCase{"ab\r\n\r\n", "ab\n"},
                                           LoadCase{"\xef\xbb\xbfHello\r\n", "Hello"}, LoadCase{"", ""},
                                           LoadCase{"caf\xc3\xa9\r\n", "café"}));

TEST(WorkFile, TextSurvivesSaveAndLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.txt");
    // A lone "\n" is saved as two CR LF; loading drops the last and gives "\n" again.
    for (const QString &text : {QString("one"), QString("a\n\nb\n"), QString("\n"), QString::fromUtf8("😀\nЖ")}) {
        ASSERT_TRUE(WorkFile::save(path, text, nullptr));
        QString back;
        ASSERT_TRUE(WorkFile::load(path, &back, nullptr));
        EXPECT_EQ(back, text);
    }
}

TEST(WorkFile, TellsWhetherTheFileWasValidUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.txt");
    for (const auto &[bytes, valid] :
         {std::pair{QByteArray("caf\xc3\xa9\r\n"), true}, std::pair{QByteArray("caf\xe9\r\n"), false},
          std::pair{QByteArray("\xef\xbb\xbf"), true}, std::pair{QByteArray(), true}}) {
        writeAll(path, bytes);
        QString text;
        // Starts as the opposite of the expected value, so a flag that load never sets fails the
        // test.
        bool exact = !valid;
        // Loading succeeds for invalid bytes too; only the flag reports them.
        ASSERT_TRUE(WorkFile::load(path, &text, nullptr, &exact));
        EXPECT_EQ(exact, valid) << bytes.toPercentEncoding().constData();
    }
}

TEST(WorkFile, LinesTooLongToShowAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.txt");
    // The limit is inclusive and counts per line: this file as a whole is longer than the limit
    // and still loads, while one more "a" in the middle line is refused.
    const QByteArray longest(WorkFile::kMaxLineCharacters, 'a');
    writeAll(path, "short\r\n" + longest + "\r\nshort");
    QString text;
    EXPECT_TRUE(WorkFile::load(path, &text, nullptr));
    writeAll(path, "short\r\n" + longest + "a\r\nshort");
    text = "kept";
    QString error;
    EXPECT_FALSE(WorkFile::load(path, &text, &error));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(error.contains("too long")) << error.toStdString();
}

TEST(WorkFile, FailuresReportAndKeepTheOldFile)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WorkFile::save(dir.filePath("no/such/folder.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    QString text = "kept";
    EXPECT_FALSE(WorkFile::load(dir.filePath("missing.txt"), &text, &error));
    EXPECT_EQ(text, "kept");
}

} // namespace
