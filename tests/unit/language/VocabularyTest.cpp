/*
 * Checks the prefix search of Vocabulary against two references: results written out by hand and a
 * plain linear scan over the same lines. The hand-written cases are run through both the index and
 * the scan, which lets the later tests use the scan alone as the measure for large and random word
 * lists. Throughout, the order of results is main words, then user words, then words added at run
 * time. The other tests load from disk and cover absent files, paths that are no regular files,
 * and lines too long to be words.
 */
#include "language/Vocabulary.h"

#include "LinearWordScan.h"
#include "QtPrinters.h"
#include "TestFiles.h"
#include "core/Log.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Takes the raw bytes of the two files, so line ends, byte-order marks and broken UTF-8 can be
// tested without touching the disk.
Vocabulary vocabularyOf(const QByteArray &main, const QByteArray &user = {})
{
    Vocabulary vocabulary;
    vocabulary.loadFromData(main, user);
    return vocabulary;
}

// One search: main and user are file contents with their line ends, and expected is compared in
// order.
struct MatchCase {
    const char *name;
    QByteArray main;
    QByteArray user;
    QString prefix;
    int limit;
    QStringList expected;
};

TEST(Vocabulary, MatchesInFileOrderWithoutRegardToCase)
{
    // Five words begin with "li", so a limit of 4 leaves out the last one, "limit".
    const QByteArray four = "like\r\nline\r\nlive\r\nlight\r\nlimit\r\n";
    // Twelve words begin with "a"; a limit of 10 ends at "aj" and leaves out "ak" and "al".
    const QByteArray twelve = "a1\r\nab\r\nac\r\nad\r\nae\r\naf\r\nag\r\nah\r\nai\r\naj\r\nak\r\nal\r\n";
    // Words are compared by their full upper case, where one letter may become two: "ß" turns into
    // "SS", so "STRAS" finds "straße" as well as "strasse", but not "strand". Accents still count:
    // "ét" does not find "etre". Some literals are split before a letter such as "e" or "c"
    // because a hex escape would otherwise take it in as a further digit.
    const MatchCase cases[] = {
        {"file order", four, {}, "li", 4, {"like", "line", "live", "light"}},
        {"prefix upper-cased", four, {}, "LI", 3, {"like", "line", "live"}},
        {"the word itself", four, {}, "like", 10, {"like"}},
        {"a longer prefix", four, {}, "lim", 10, {"limit"}},
        {"no match", four, {}, "lx", 10, {}},
        {"empty prefix", four, {}, "", 10, {}},
        {"prefix longer than every word", four, {}, "likelihood", 10, {}},
        {"the eleventh never shown", twelve, {}, "a", 10, {"a1", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj"}},
        {"no room", twelve, {}, "a", 0, {}},
        {"shown as written", "Light\r\nLIME\r\nlily\r\n", {}, "li", 10, {"Light", "LIME", "lily"}},
        {"user words after main words",
         "zebra\r\nzero\r\n",
         "zeal\r\nzenith\r\n",
         "ze",
         10,
         {"zebra", "zero", "zeal", "zenith"}},
        {"any line end", "one\ronce\nonly\r\nopen", {}, "on", 10, {"one", "once", "only"}},
        {"user file starts on a new line", "alpha", "alps", "al", 10, {"alpha", "alps"}},
        {"blank lines are no words", "\r\n\r\nbe\r\n\r\nbee\r\n", {}, "b", 10, {"be", "bee"}},
        {"byte-order mark dropped", "\xEF\xBB\xBFhello\r\nhelp\r\n", {}, "hel", 10, {"hello", "help"}},
        {"duplicates both shown", "word\r\nWord\r\n", "word\r\n", "wo", 10, {"word", "Word", "word"}},
        {"cyrillic",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB7\r\n",
         {},
         QString::fromUtf8("\xD0\xBF\xD0\xA0\xD0\x98"),
         10,
         {QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"),
          QString::fromUtf8("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB7")}},
        {"accented",
         "\xC3\xA9t\xC3\xA9\r\n\xC3\x89tat\r\netre\r\n",
         {},
         QString::fromUtf8("\xC3\xA9t"),
         10,
         {QString::fromUtf8("\xC3\xA9t\xC3\xA9"), QString::fromUtf8("\xC3\x89tat")}},
        {"full upper-casing",
         "stra\xC3\x9F"
         "e\r\nstrasse\r\nstrand\r\n",
         {},
         "STRAS",
         10,
         {QString::fromUtf8("stra\xC3\x9F"
                            "e"),
          "strasse"}},
        {"invalid UTF-8 never a crash",
         "ab\xFF\xFE"
         "c\r\nabd\r\n",
         {},
         "ab",
         10,
         {QString::fromUtf8("ab\xFF\xFE"
                            "c"),
          "abd"}},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Vocabulary vocabulary = vocabularyOf(c.main, c.user);
        EXPECT_EQ(vocabulary.matches(c.prefix, c.limit), c.expected);
        // The scan must give the same hand-written result, or it could not serve as the reference
        // in the tests below.
        EXPECT_EQ(linearMatches(vocabularyLines({c.main, c.user}), c.prefix, c.limit), c.expected);
    }
}

TEST(Vocabulary, LearntWordsComeAfterEveryOtherAndAreKnownWithoutRegardToCase)
{
    Vocabulary vocabulary = vocabularyOf("jumper\r\n", "jumbo\r\n");
    EXPECT_TRUE(vocabulary.contains("JUMPER"));
    EXPECT_TRUE(vocabulary.contains("Jumbo"));
    EXPECT_FALSE(vocabulary.contains("jump")); // only a prefix of a known word
    EXPECT_FALSE(vocabulary.contains("jumpers"));
    // An added word joins the user lines and comes last in the results, which is why a limit of 2
    // below leaves it out.
    vocabulary.addWord("Jumps");
    EXPECT_TRUE(vocabulary.contains("jUMPS"));
    EXPECT_EQ(vocabulary.matches("jum", 10), (QStringList{"jumper", "jumbo", "Jumps"}));
    EXPECT_EQ(vocabulary.matches("jum", 2), (QStringList{"jumper", "jumbo"}));
    // Only the user file's words and the added one are listed; "jumper" belongs to the main file.
    EXPECT_EQ(vocabulary.userLines(), (QStringList{"jumbo", "Jumps"}));
    EXPECT_EQ(vocabulary.size(), 3);
}

TEST(Vocabulary, MissingFilesLeaveItEmpty)
{
    QTemporaryDir folder;
    Vocabulary vocabulary;
    // Neither file exists in the new folder: loading must end quietly with no words.
    vocabulary.load(folder.filePath("none.txt"), folder.filePath("neither.txt"));
    EXPECT_EQ(vocabulary.size(), 0);
    EXPECT_TRUE(vocabulary.matches("a", 10).isEmpty());
    EXPECT_TRUE(vocabulary.userLines().isEmpty());
    // A folder or a device where a file should be reads as no words.
    vocabulary.load(folder.path(), QStringLiteral("/dev/zero"));
    EXPECT_EQ(vocabulary.size(), 0);

    writeAll(folder.filePath("main.txt"), "apple\r\n");
    // The blank line between the two words is no word for matching, yet it must reappear in the
    // user lines.
    writeAll(folder.filePath("user.txt"), "apricot\r\n\r\navocado\r\n");
    vocabulary.load(folder.filePath("main.txt"), folder.filePath("user.txt"));
    EXPECT_EQ(vocabulary.matches("a", 10), (QStringList{"apple", "apricot", "avocado"}));
    // The user lines are kept as they were, to be written back with the new words.
    EXPECT_EQ(vocabulary.userLines(), (QStringList{"apricot", "", "avocado"}));
}

// A line longer than any word (a file without line breaks, a pasted document) is skipped and
// logged once per file; the words around it stay.
TEST(Vocabulary, LinesLongerThanAnyWordAreSkippedAndLoggedOnce)
{
    QTemporaryDir folder;
    // The log file name is shared by the whole program. It is put back right after loading, before
    // any check, so that later tests do not log into a folder that is deleted with this test.
    const QString previousLog = Log::fileName();
    Log::setFileName(folder.filePath("clavimo.log"));
    // Exactly at the limit, so this word is kept; with one more "a" below it is skipped.
    const QByteArray longest(Vocabulary::kMaxWordCharacters, 'a');
    // "é" takes two bytes in UTF-8, so this word has twice as many bytes as the limit has
    // characters. It must be kept, which shows that the limit counts characters.
    const QByteArray longestNonAscii = QString(Vocabulary::kMaxWordCharacters, QChar(0x00E9)).toUtf8();
    // Six lines, of which two are skipped: the one of 200,000 letters and the one a single letter
    // over the limit.
    writeAll(folder.filePath("main.txt"), "apple\r\n" + QByteArray(200'000, 'a') + "\r\n" + longest + "\r\navocado\r\n"
                 + longest + "a\r\n" + longestNonAscii + "\r\n");
    writeAll(folder.filePath("user.txt"), "apricot\n" + QByteArray(1'000'000, 'b') + "\n");
    Vocabulary vocabulary;
    vocabulary.load(folder.filePath("main.txt"), folder.filePath("user.txt"));
    Log::setFileName(previousLog);

    // Two lines of the main file and one of the user file.
    EXPECT_EQ(vocabulary.skippedLines(), 3);
    // Compared by length: a failure must not print a million letters.
    QList<qsizetype> lengths;
    for (const QString &word : vocabulary.matches("a", 10))
        lengths << word.size();
    // In order: "apple", the longest word, "avocado", then "apricot" from the user file. The word
    // of accented letters begins with "é" and so does not match "a".
    EXPECT_EQ(lengths, (QList<qsizetype>{5, Vocabulary::kMaxWordCharacters, 7, 7}));
    EXPECT_TRUE(vocabulary.contains(QString::fromUtf8(longestNonAscii)));
    EXPECT_FALSE(vocabulary.contains("b"));
    // Only "apricot" is left: the overlong line is dropped from the user lines as well.
    EXPECT_EQ(vocabulary.userLines().size(), 1);
    const QByteArray log = readAll(folder.filePath("clavimo.log"));
    // One log line per file with its own count, although the main file had two lines to skip.
    EXPECT_EQ(log.count("line(s) longer than 255 characters skipped"), 2) << log.constData();
    EXPECT_TRUE(log.contains("main.txt: 2 line(s)")) << log.constData();
    EXPECT_TRUE(log.contains("user.txt: 1 line(s)")) << log.constData();
}

// The index gives exactly what a scan of every word in order gives.
TEST(Vocabulary, IndexAgreesWithALinearScanOnTheShippedVocabularies)
{
    const QDir data(QStringLiteral(CLAVIMO_SOURCE_DIR "/data/vocabularies"));
    const QStringList files = data.entryList({QStringLiteral("Words*.txt")}, QDir::Files, QDir::Name);
    // Without this check a wrong folder would give an empty list, and the loop below would pass
    // without testing anything.
    ASSERT_EQ(files.size(), 4);
    // A fixed seed gives the same prefixes on each run, so a failure can be repeated.
    QRandomGenerator random(20260415);
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray main = readAll(data.filePath(name));
        // Capitalised and mixed-case user words check that they are found without regard to case
        // and still come after the main words.
        const QByteArray user = "zyzzyva\r\nTHE\r\nQuixotic\r\n";
        const Vocabulary vocabulary = vocabularyOf(main, user);
        const QStringList lines = vocabularyLines({main, user});
        // The upper-cased lines are made once per file, because the scan runs for 422 prefixes
        // with three limits each, 1,266 times in all.
        QStringList upperLines;
        for (const QString &line : lines)
            upperLines << line.toUpper();
        QStringList prefixes = {"t",
                                "T",
                                "th",
                                "the",
                                "The",
                                "qu",
                                "z",
                                "zz",
                                "x",
                                "e",
                                "a",
                                "in",
                                "inter",
                                "Q",
                                "zyzzyva",
                                "zyzzyvas",
                                "'",
                                "1",
                                QString::fromUtf8("\xC3\xA9"),
                                QString::fromUtf8("\xD0\xBF"),
                                QString::fromUtf8("\xD0\x9F\xD0\xA0"),
                                QString::fromUtf8("\xD1\x81\xD0\xBE")};
        // Prefixes of random words, in random case, and random letter pairs.
        for (int i = 0; i < 300; ++i) {
            QString word = lines[random.bounded(int(lines.size()))];
            // A word of 5 letters gives a prefix of 1 to 5 letters. qMax keeps the bound at 1 for
            // an empty line, as bounded() needs a range that is not empty.
            QString prefix = word.left(1 + random.bounded(qMax(1, int(word.size()))));
            prefix = random.bounded(2) ? prefix.toUpper() : prefix;
            prefixes << prefix;
        }
        // Unlike the prefixes taken from words, a random pair may begin no word at all.
        for (int i = 0; i < 100; ++i)
            prefixes << QString(QChar(u'a' + random.bounded(26))) + QChar(u'a' + random.bounded(26));
        for (const QString &prefix : prefixes)
            for (const int limit : {1, 10, 99}) {
                // The test ends at the first difference, so one defect does not print a message
                // for each of the remaining prefixes.
                ASSERT_EQ(vocabulary.matches(prefix, limit), linearMatchesUpper(lines, upperLines, prefix, limit))
                    << prefix.toStdString() << " limit " << limit;
            }
    }
}

TEST(Vocabulary, IndexAgreesWithALinearScanWhenTheRankingFollowsNoOrder)
{
    // Many words per prefix spread over the file in no order, and the same word in several
    // cases: the best-first walk must still give the first matches of the file.
    QRandomGenerator random(7);
    QByteArray main;
    // Three letters and at most six places allow 3 + 9 + 27 + 81 + 243 + 729 = 1,092 words without
    // regard to case, so 5,000 draws must contain repeats.
    for (int i = 0; i < 5000; ++i) {
        QByteArray word;
        const int length = 1 + random.bounded(6);
        // Each letter is a, b or c, and a capital about one time in four.
        for (int j = 0; j < length; ++j)
            word += char((random.bounded(4) ? 'a' : 'A') + random.bounded(3));
        main += word + "\r\n";
    }
    const Vocabulary vocabulary = vocabularyOf(main);
    const QStringList lines = vocabularyLines({main});
    // "aaaaaaa" is longer than any word made here and "d" is never drawn, so both must find
    // nothing.
    for (const QString prefix : {"a", "A", "ab", "abc", "b", "ccc", "cab", "aaaaaa", "aaaaaaa", "d"})
        for (const int limit : {1, 10, 99})
            EXPECT_EQ(vocabulary.matches(prefix, limit), linearMatches(lines, prefix, limit))
                << prefix.toStdString() << " " << limit;
}

} // namespace
