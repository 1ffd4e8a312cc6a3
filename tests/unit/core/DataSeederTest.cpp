/*
 * Copies shipped data files into a user's folder and checks what later runs do with copies that
 * were left alone, edited, deleted or never seeded. Each run returns an outcome that sorts file
 * names into added, updated, kept and failed, and the tests compare these lists with the bytes on
 * disk. The last group tests how the program folder is chosen: beside the executable for a
 * portable copy, or in the XDG data folder, which is filled with the data files on the way.
 */
#include "core/DataSeeder.h"
#include "core/ProgramFolder.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty root. Neither
// share/ nor user/ exists at first: ship() creates the former, and tests that need a file in user/
// before seeding create that folder themselves.
class DataSeederTest : public ::testing::Test
{
protected:
    QString shipped(const QString &name) const { return m_root.filePath(QStringLiteral("share/") + name); }
    QString user(const QString &name) const { return m_root.filePath(QStringLiteral("user/") + name); }
    QString shippedDir() const { return m_root.filePath(QStringLiteral("share")); }
    QString userDir() const { return m_root.filePath(QStringLiteral("user")); }
    void ship(const QString &name, const QByteArray &content)
    {
        // Names may contain a subfolder, such as "sub/Extra.txt", which has to exist before the
        // file is written.
        QDir().mkpath(QFileInfo(shipped(name)).absolutePath());
        writeAll(shipped(name), content);
    }
    DataSeeder::Outcome seed() { return DataSeeder::seed(shippedDir(), userDir()); }

    QTemporaryDir m_root;
};

TEST_F(DataSeederTest, FirstStartCopiesEveryShippedFile)
{
    ship("Keys-En.txt", "a#\r\n");
    ship("Words3000-En.txt", "the\r\n");
    ship("sub/Extra.txt", "x");
    // Installed files are often read-only; a copy that took over these rights could not be edited
    // by the user.
    QFile::setPermissions(shipped("Keys-En.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    const DataSeeder::Outcome outcome = seed();

    QStringList added = outcome.added;
    // Sorting keeps the comparison independent of the order in which the folder is walked.
    added.sort();
    EXPECT_EQ(added, QStringList({"Keys-En.txt", "Words3000-En.txt", "sub/Extra.txt"}));
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(readAll(user("Keys-En.txt")), "a#\r\n");
    EXPECT_EQ(readAll(user("sub/Extra.txt")), "x");
    // The user can edit a copy of a read-only installed file.
    EXPECT_TRUE(QFileInfo(user("Keys-En.txt")).isWritable());
    EXPECT_TRUE(QFileInfo::exists(user(DataSeeder::kRecordName)));
}

TEST_F(DataSeederTest, UpgradesFollowUnchangedCopiesAndKeepTheUsersOwn)
{
    ship("Keys-En.txt", "old keys");
    ship("Keys-Scan-En.txt", "old scan");
    ship("Words3000-En.txt", "old words");
    // This run sets the baseline: only after it can a copy the user left alone be told from one
    // that was edited.
    seed();

    writeAll(user("Keys-Scan-En.txt"), "my own scan keys"); // edited by the user
    QFile::remove(user("Words3000-En.txt"));                // deleted by the user
    // A newer version ships, with a new keyboard.
    ship("Keys-En.txt", "new keys");
    ship("Keys-Scan-En.txt", "new scan");
    ship("Words3000-En.txt", "new words");
    ship("Keys-Qwerty-En.txt", "qwerty");

    // One run meets four cases: the untouched copy is updated, the edited one is kept, and both
    // the deleted file and the newly shipped one count as added.
    const DataSeeder::Outcome outcome = seed();

    EXPECT_EQ(outcome.updated, QStringList({"Keys-En.txt"}));
    EXPECT_EQ(outcome.kept, QStringList({"Keys-Scan-En.txt"}));
    QStringList added = outcome.added;
    added.sort();
    EXPECT_EQ(added, QStringList({"Keys-Qwerty-En.txt", "Words3000-En.txt"}));
    EXPECT_EQ(readAll(user("Keys-En.txt")), "new keys");
    EXPECT_EQ(readAll(user("Keys-Scan-En.txt")), "my own scan keys");
    EXPECT_EQ(readAll(user("Words3000-En.txt")), "new words");
    EXPECT_EQ(readAll(user("Keys-Qwerty-En.txt")), "qwerty");

    // The user's file stays theirs in every later start, also when the shipped one changes again.
    ship("Keys-Scan-En.txt", "newer scan");
    const DataSeeder::Outcome later = seed();
    EXPECT_EQ(later.kept, QStringList({"Keys-Scan-En.txt"}));
    // Files whose shipped version did not change appear in neither list, so a start without news
    // reports no additions or updates.
    EXPECT_TRUE(later.added.isEmpty());
    EXPECT_TRUE(later.updated.isEmpty());
    EXPECT_EQ(readAll(user("Keys-Scan-En.txt")), "my own scan keys");
}

TEST_F(DataSeederTest, AFileThatWasThereBeforeSeedingIsNeverReplaced)
{
    QDir().mkpath(userDir());
    // This file differs from the shipped one and no earlier run has seeded it, so it counts as the
    // user's own.
    writeAll(user("Keys-En.txt"), "from an earlier portable copy");
    writeAll(user("clavimo.ini"), "profile");
    ship("Keys-En.txt", "shipped keys");

    const DataSeeder::Outcome outcome = seed();

    EXPECT_EQ(outcome.kept, QStringList({"Keys-En.txt"}));
    EXPECT_EQ(readAll(user("Keys-En.txt")), "from an earlier portable copy");
    EXPECT_EQ(readAll(user("clavimo.ini")), "profile");
}

TEST_F(DataSeederTest, SkippedNamesStayBehind)
{
    ship("clavimo", "the executable");
    ship("Keys-En.txt", "keys");
    // The third argument lists names to leave out; a skipped name is not reported as added either.
    const DataSeeder::Outcome outcome = DataSeeder::seed(shippedDir(), userDir(), {"clavimo"});
    EXPECT_EQ(outcome.added, QStringList({"Keys-En.txt"}));
    EXPECT_FALSE(QFileInfo::exists(user("clavimo")));
}

// A FIFO in the user's folder where a shipped file or the record belongs: the seeder neither
// waits for a writer nor replaces it.
class SeederFifo : public DataSeederTest, public ::testing::WithParamInterface<const char *>
{};

TEST_P(SeederFifo, IsLeftAloneWithoutWaiting)
{
    ship("Keys-En.txt", "keys");
    // A second regular file shows that one unusable name does not stop the rest from being copied.
    ship("Words-En.txt", "words");
    QDir().mkpath(userDir());
    const QString fifo = user(GetParam());
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Seeding runs in its own thread because opening a FIFO for reading blocks until a writer
    // comes, which would hang the whole test program. The five seconds are used up only if that
    // happens.
    auto seeding = std::async(std::launch::async, [this] { return seed(); });
    if (seeding.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Give the blocked open its writer so that the test ends, then fail.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        // The thread has to end before the test returns: the destructor of a future from
        // std::async waits for it anyway.
        seeding.wait();
        FAIL() << "the seeder waited on the FIFO " << GetParam();
    }
    const DataSeeder::Outcome outcome = seeding.get();
    EXPECT_EQ(outcome.failed, QStringList({GetParam()}));
    EXPECT_FALSE(QFileInfo(fifo).isFile()); // still the FIFO
    // When the FIFO stands in for the record, both shipped files have to arrive; otherwise only
    // the other one.
    for (const char *name : {"Keys-En.txt", "Words-En.txt"})
        if (QString(name) != GetParam()) {
            EXPECT_TRUE(QFileInfo(user(name)).isFile()) << name;
        }
}

// GoogleTest allows no dots or dashes in test names, so the parameters themselves cannot serve as
// suffixes.
INSTANTIATE_TEST_SUITE_P(Names, SeederFifo, ::testing::Values("Keys-En.txt", ".clavimo-seeded"),
                         [](const auto &info) { return std::string(info.param[0] == '.' ? "Record" : "ShippedFile"); });

class ProgramFolderLocateTest : public DataSeederTest
{
protected:
    // Points the XDG data folder into the temporary root, so that locate() never writes to the
    // real one. The installed data folder is not created here; tests that need it do so
    // themselves.
    void SetUp() override
    {
        m_savedXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("xdg")).toUtf8());
        QDir().mkpath(m_root.filePath(QStringLiteral("prefix/bin")));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", m_savedXdg); }
    QString bin() const { return m_root.filePath(QStringLiteral("prefix/bin")); }
    QString installedData() const { return m_root.filePath(QStringLiteral("prefix/share/clavimo")); }

    QByteArray m_savedXdg;
};

TEST_F(ProgramFolderLocateTest, AnInstalledCopyUsesTheUsersDataFolderEvenWhenItsFolderIsWritable)
{
    // The existence of this folder is what marks the copy as installed; the executable's folder is
    // writable here and still is not used.
    QDir().mkpath(installedData());
    writeAll(installedData() + "/Keys-En.txt", "keys");

    const QString folder = ProgramFolder::locate(bin(), installedData());

    EXPECT_EQ(folder, m_root.filePath(QStringLiteral("xdg/clavimo")));
    EXPECT_EQ(readAll(folder + "/Keys-En.txt"), "keys");
    EXPECT_FALSE(QFileInfo::exists(bin() + "/Keys-En.txt"));
}

TEST_F(ProgramFolderLocateTest, APortableCopyKeepsItsFilesBesideTheExecutable)
{
    // The installed data folder does not exist in this test, so the same call returns the
    // executable's own folder.
    EXPECT_EQ(ProgramFolder::locate(bin(), installedData()), QDir(bin()).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath(QStringLiteral("xdg/clavimo"))));
}

TEST_F(ProgramFolderLocateTest, AReadOnlyPortableCopyIsCopiedWithoutItsExecutable)
{
    writeAll(bin() + "/clavimo", "binary");
    writeAll(bin() + "/Keys-En.txt", "keys");
    QFile::setPermissions(bin(), QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(bin()).isWritable())
        GTEST_SKIP() << "running as root: every folder is writable";

    const QString folder = ProgramFolder::locate(bin(), installedData());

    // Write permission has to come back before the fixture is destroyed, as files cannot be
    // removed from a folder without it.
    QFile::setPermissions(bin(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(folder, m_root.filePath(QStringLiteral("xdg/clavimo")));
    EXPECT_EQ(readAll(folder + "/Keys-En.txt"), "keys");
    EXPECT_FALSE(QFileInfo::exists(folder + "/clavimo"));
}

} // namespace
