/*
 * Checks the run count and running times kept in a profile's [TApplication.fmAbout] section.
 * read() takes the stored values and the start time, and write() on the same object adds the run
 * that ends at the given time, so read() has to come first. Both times are passed in, so the
 * expected seconds are exact and no test waits. usageText() gives SE, ST and SL in that order, as
 * read and without the current run.
 */
#include "update/UsageCounters.h"

#include "QtPrinters.h"
#include "TestFiles.h"
#include "settings/SettingsStore.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(10, 0, 0));

TEST(UsageCounters, FirstRunReportsZerosAndCountsItself)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("clavimo.ini");
    UsageCounters counters;
    counters.read(profile, kStart);
    EXPECT_EQ(counters.usageText(), "0.0.0");

    // 75.9 seconds are stored as 75: the part of a second is dropped, not rounded.
    ASSERT_TRUE(counters.write(profile, kStart.addMSecs(75'900)));
    EXPECT_EQ(readAll(profile), "[TApplication.fmAbout]\r\nSE=1\r\nSL=75\r\nST=75\r\n");
}

TEST(UsageCounters, LaterRunAddsToTheCountersAndKeepsTheRestOfTheProfile)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("clavimo.ini");
    writeAll(profile,
             "[TApplication.FormSettings.settings1_Lines]\r\nCount=1\r\nItem0=x\r\n"
             "[TApplication.fmAbout]\r\nSE=12\r\nST=5340\r\nSL=310\r\nOther=kept\r\n"
             "[Foreign]\r\nKey=a=b\r\n");
    UsageCounters counters;
    counters.read(profile, kStart);
    EXPECT_EQ(counters.usageText(), "12.5340.310");

    // The run count goes from 12 to 13 and ST grows by the run, 5340 + 3600 = 8940, while SL is
    // replaced by this run's 3600. The three keys come out as SE, SL, ST whatever their order was
    // before, and the value "a=b" keeps its second equals sign.
    ASSERT_TRUE(counters.write(profile, kStart.addSecs(3600)));
    EXPECT_EQ(readAll(profile),
              "[TApplication.FormSettings.settings1_Lines]\r\nCount=1\r\nItem0=x\r\n"
              "[TApplication.fmAbout]\r\nSE=13\r\nSL=3600\r\nST=8940\r\nOther=kept\r\n"
              "[Foreign]\r\nKey=a=b\r\n");
}

TEST(UsageCounters, ValuesThatAreNoIntegersCountZero)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("clavimo.ini");
    writeAll(profile, "[TApplication.fmAbout]\r\nSE=many\r\nST=12.5\r\nSL=\r\n");
    UsageCounters counters;
    counters.read(profile, kStart);
    EXPECT_EQ(counters.usageText(), "0.0.0");
    // Twenty nines exceed even a 64-bit integer and count as zero, while the blanks around 7 are
    // ignored. SL is missing here, which also gives zero.
    writeAll(profile, "[TApplication.fmAbout]\r\nSE=99999999999999999999\r\nST= 7 \r\n");
    counters.read(profile, kStart);
    EXPECT_EQ(counters.usageText(), "0.7.0");
}

TEST(UsageCounters, SavingTheSettingsKeepsTheCounters)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("clavimo.ini");
    UsageCounters counters;
    counters.read(profile, kStart);
    ASSERT_TRUE(counters.write(profile, kStart.addSecs(10)));

    SettingsStore settings;
    settings.LoadProfileFile(profile);
    // The settings are saved over the same file, so the counters' section has to survive a writer
    // that is not UsageCounters.
    ASSERT_TRUE(settings.SaveProfileFile(profile));

    UsageCounters next;
    next.read(profile, kStart);
    EXPECT_EQ(next.usageText(), "1.10.10");
}


// A profile that is not read whole is never replaced by the counters alone.
struct UnreadProfileCase {
    // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char *name;
    // A plain function pointer, so the lambdas given here cannot capture anything.
    void (*make)(const QString &path);
};

class UnreadProfile : public ::testing::TestWithParam<UnreadProfileCase>
{};

TEST_P(UnreadProfile, IsLeftAsItIs)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("clavimo.ini");
    GetParam().make(profile);
    const qint64 size = QFileInfo(profile).size();
    const QByteArray start = QFileInfo(profile).isReadable() ? readAll(profile).left(64) : QByteArray();
    UsageCounters counters;
    counters.read(profile, kStart);
    EXPECT_EQ(counters.usageText(), "0.0.0");
    EXPECT_FALSE(counters.write(profile, kStart.addSecs(60)));
    EXPECT_EQ(QFileInfo(profile).size(), size);
    // With no bytes to compare, the size check above stands alone.
    if (!start.isEmpty()) {
        EXPECT_EQ(readAll(profile).left(64), start);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, UnreadProfile,
    ::testing::Values(UnreadProfileCase{"LargerThanAProfileCanBe",
                                        [](const QString &path) {
                                            writeAll(path, "[TApplication.FormSettings.settings1_Lines]\r\nCount=1\r\n");
                                            QFile file(path);
                                            // ReadWrite keeps the text just written; WriteOnly
                                            // alone would empty the file first.
                                            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                                            ASSERT_TRUE(file.resize(FileLimits::kProfileBytes + 1)); // sparse
                                        }},
                      UnreadProfileCase{"Folder", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
