// The clock mode's learned press timing as text and as a file per profile in the program folder.
#include "selection/ClockTimingFile.h"
#include "selection/PressTimingDensity.h"

#include "core/Log.h"

#include "TemporaryWorkFolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Offsets a late presser teaches, around 0.18 s (written as the file keeps them, to 0.1 ms).
void teachLatePresses(PressTimingDensity &density, int count)
{
    // The seven values average 0.18 and are taught in rotation, so a count of 10 gives all seven
    // and then 0.15, 0.16 and 0.17 again. With two decimals at most, they survive being written as
    // text unchanged.
    const double offsets[] = {0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21};
    for (int i = 0; i < count; ++i)
        density.learn(offsets[i % 7]);
}

// The two densities agree at every bin of the learned range and on the floor beyond it.
void expectSameDensity(const PressTimingDensity &actual, const PressTimingDensity &expected)
{
    // The tolerance is relative to the expected value, so the tiny densities far from the centre
    // are compared as strictly as the peak. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    for (double offset = -1.6; offset <= 1.6; offset += 0.005)
        ASSERT_NEAR(actual.at(offset), expected.at(offset), 1e-9 * expected.at(offset)) << offset;
}

TEST(PressTimingDensityText, ForeignOrDamagedTextIsRefusedAndChangesNothing)
{
    PressTimingDensity density;
    teachLatePresses(density, 12);
    const QList<double> learned = density.offsets();
    // The refused texts are empty or blank, belong to another format, carry header number 2, lack
    // the header, hold two numbers on a line or are binary. One has a valid 0.1 before its bad
    // line: had offsets been taken over while reading, the twelve learned ones would already be
    // lost when the text is refused.
    for (const char *text : {"", "\n\n", "[Settings]\r\nItem1=2\r\n", "clavimo press timing 2\n0.1\n",
                             "clavimo press timing 1\n0.1\nnot a number\n0.2\n", "0.1\n0.2\n",
                             "clavimo press timing 1\n0.1 0.2\n", "\x89PNG\r\n\x1a\n\x01\x02"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(density.fromText(QString::fromUtf8(text)));
        EXPECT_EQ(density.offsets(), learned);
    }
}

TEST(PressTimingDensityText, OffsetsOutOfRangeAreDroppedAndOnlyTheMostRecentAreKept)
{
    PressTimingDensity density;
    // An offset out of range costs only its own line: -7 and 1.5 go, the rest stay in order and
    // the text still counts as valid. Windows line ends and a leading space are accepted.
    EXPECT_TRUE(density.fromText("clavimo press timing 1\r\n0.25\r\n-7\r\n 1.5\r\n-0.125\r\n"));
    EXPECT_EQ(density.offsets(), (QList<double>{0.25, -0.125}));

    // Lines run from oldest to newest. The first 20, one for each line over the limit, are marked
    // with 0.5 so that their loss can be seen.
    QString many = QStringLiteral("clavimo press timing 1\n");
    for (int i = 0; i < PressTimingDensity::kKeptOffsets + 20; ++i)
        many += QLatin1String(i < 20 ? "0.5\n" : "-0.05\n");
    EXPECT_TRUE(density.fromText(many));
    EXPECT_EQ(density.offsets().size(), PressTimingDensity::kKeptOffsets);
    EXPECT_FALSE(density.offsets().contains(0.5)); // the oldest 20 lines were dropped

    // A header alone is valid, unlike an empty text, and replaces the full list from the step
    // before with none.
    EXPECT_TRUE(density.fromText("clavimo press timing 1\n")); // nothing learned yet
    expectSameDensity(density, PressTimingDensity());
}

TEST(PressTimingDensityText, ALearnedTimingReadBackFromItsTextIsTheSameDensity)
{
    PressTimingDensity learned;
    teachLatePresses(learned, 40);
    PressTimingDensity readBack;
    ASSERT_TRUE(readBack.fromText(learned.toText()));
    EXPECT_EQ(readBack.offsets(), learned.offsets());
    expectSameDensity(readBack, learned);
    // Guards against an empty success: two densities that had learned nothing would also agree
    // with each other.
    EXPECT_GT(readBack.at(0.18), 2 * PressTimingDensity().at(0.18));
}

struct ClockTimingFileTest : ::testing::Test {
    TemporaryWorkFolder dir;
    // Read while the fixture is being built, before SetUp redirects the log into the temporary
    // folder, so that TearDown can put the old name back for later tests.
    QString previousLog = Log::fileName();

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Log::setFileName(dir.filePath("clavimo.log"));
    }
    void TearDown() override { Log::setFileName(previousLog); }
    QString log() const { return dir.readText("clavimo.log"); }
};

TEST_F(ClockTimingFileTest, IsNamedAfterTheProfileInTheProgramFolder)
{
    // Only the base name of the profile counts. Its own folder is dropped, so a profile kept
    // elsewhere still has its timing in the program folder.
    EXPECT_EQ(ClockTimingFile::fileNameFor(dir.path(), "/elsewhere/Anna.ini"),
              QDir(dir.path()).filePath("ClockTiming-Anna.txt"));
    EXPECT_EQ(ClockTimingFile::fileNameFor(dir.path(), dir.filePath("clavimo.ini")),
              QDir(dir.path()).filePath("ClockTiming-clavimo.txt"));
}

TEST_F(ClockTimingFileTest, ALearnedTimingWrittenAndReadInTheNextRunIsTheSame)
{
    PressTimingDensity firstRun;
    ClockTimingFile first(firstRun, dir.path());
    first.useProfile(dir.filePath("clavimo.ini"));
    // Having nothing to write counts as success, so a true result does not prove that a file
    // exists.
    EXPECT_TRUE(first.save());
    EXPECT_FALSE(QFileInfo::exists(first.fileName())) << "nothing learned, nothing written";
    teachLatePresses(firstRun, 25);
    EXPECT_TRUE(first.save());
    ASSERT_TRUE(QFileInfo::exists(first.fileName()));

    PressTimingDensity nextRun;
    ClockTimingFile next(nextRun, dir.path());
    // Choosing the profile is what loads the file; the new density is empty until then.
    next.useProfile(dir.filePath("clavimo.ini"));
    EXPECT_EQ(nextRun.offsets().size(), 25);
    expectSameDensity(nextRun, firstRun);
    EXPECT_FALSE(log().contains("damaged"));
}

TEST_F(ClockTimingFileTest, EachProfileKeepsItsOwnTiming)
{
    PressTimingDensity density;
    ClockTimingFile file(density, dir.path());
    file.useProfile("Anna.ini");
    teachLatePresses(density, 10);
    const QList<double> annas = density.offsets();

    file.useProfile("Ben.ini"); // Anna's timing goes to her file; Ben starts afresh
    EXPECT_TRUE(density.offsets().isEmpty());
    // A separate density reads the file, which shows that the switch itself wrote Anna's offsets
    // to disk without a call to save().
    PressTimingDensity annasFile;
    ASSERT_TRUE(annasFile.fromText(dir.readText("ClockTiming-Anna.txt")));
    EXPECT_EQ(annasFile.offsets(), annas);
    file.useProfile("Anna.ini");
    EXPECT_EQ(density.offsets(), annas);
    // Ben learned nothing, so switching away from him left no file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ClockTiming-Ben.txt")));
}

TEST_F(ClockTimingFileTest, ADamagedFileIsLoggedIgnoredAndKeptUntilSomethingIsLearned)
{
    // The 0.12 before the broken line is valid, yet it is not kept either: a damaged file is
    // refused as a whole.
    const QByteArray damaged("clavimo press timing 1\n0.12\n0.1\xff\xfe garbage\n");
    writeAll(dir.filePath("ClockTiming-clavimo.txt"), damaged);
    PressTimingDensity density;
    teachLatePresses(density, 5); // left over from another profile: forgotten on the switch
    ClockTimingFile file(density, dir.path());
    file.useProfile("clavimo.ini");
    EXPECT_TRUE(density.offsets().isEmpty());
    expectSameDensity(density, PressTimingDensity());
    EXPECT_TRUE(log().contains("Clock timing file " + dir.filePath("ClockTiming-clavimo.txt")
                               + " is damaged and was ignored\r\n"))
        << log().toStdString();
    // With nothing learned since, saving succeeds without touching the file, so its bytes stay as
    // they were.
    EXPECT_TRUE(file.save());
    EXPECT_EQ(readAll(dir.filePath("ClockTiming-clavimo.txt")), damaged);

    teachLatePresses(density, 3);
    // Three new offsets are enough for the damaged content to be replaced, and only those three
    // are read back.
    EXPECT_TRUE(file.save());
    PressTimingDensity readBack;
    EXPECT_TRUE(readBack.fromText(dir.readText("ClockTiming-clavimo.txt")));
    EXPECT_EQ(readBack.offsets().size(), 3);
}

TEST_F(ClockTimingFileTest, AFolderOrAHugeFileInItsPlaceIsIgnored)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("ClockTiming-folder.txt"));
    // At 7 bytes a line, the repeated lines alone exceed kMaxBytes, even before the header. They
    // are all well formed, so it is the size that gets the file refused.
    writeAll(dir.filePath("ClockTiming-huge.txt"),
             "clavimo press timing 1\n" + QByteArray("0.1000\n").repeated(ClockTimingFile::kMaxBytes / 7 + 1));
    for (const char *profile : {"folder.ini", "huge.ini"}) {
        SCOPED_TRACE(profile);
        PressTimingDensity density;
        ClockTimingFile file(density, dir.path());
        file.useProfile(profile);
        EXPECT_TRUE(density.offsets().isEmpty());
        EXPECT_TRUE(log().contains(QStringLiteral("ClockTiming-%1.txt is damaged and was ignored")
                                       .arg(QFileInfo(profile).completeBaseName())));
        // Something must be learned first, since a save with nothing to write would return true
        // and never reach the folder in its way.
        teachLatePresses(density, 2);
        if (QString(profile) == "folder.ini") {
            EXPECT_FALSE(file.save()) << "a folder is never replaced";
        }
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("ClockTiming-folder.txt")).isDir());
}

} // namespace
