/*
 * Replaces whole files and reads them up to a size limit, and checks that a refused or failed
 * operation leaves everything as it was. The tests work on real nodes: a symbolic link, devices,
 * FIFOs, a folder and a disk without space. After writing, most look at both the content and the
 * folder listing, because a leftover temporary file is an error too. A last test covers the
 * shortening of file names for messages.
 */
#include "core/SafeFile.h"

#include "FullDisk.h"
#include "QtPrinters.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Hidden and System are needed to see everything: without them QDir leaves out dot files and
// special nodes such as FIFOs.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(SafeFile, ReplacesTheFileKeepingItsRightsAndLinks)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("profile.ini");
    writeAll(target, "old");
    // These rights differ from what a new file usually gets, so a replacement that did not take
    // them over would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, dir.filePath("link.ini")));

    QString error;
    // Writing goes through the link: the file it points to gets the new content, and the link
    // itself has to remain a link.
    ASSERT_TRUE(writeFileSafely(dir.filePath("link.ini"), "new content", &error)) << error.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("new content"));
    EXPECT_TRUE(QFileInfo(dir.filePath("link.ini")).isSymLink());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    // The mask removes the file type bits and leaves only the rights.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Exactly the two original names remain, so no temporary file was left behind.
    EXPECT_EQ(filesIn(dir.path()), QStringList({"link.ini", "profile.ini"}));

    // A new name is created; an empty text gives an empty file.
    ASSERT_TRUE(writeFileSafely(dir.filePath("new.txt"), QByteArray()));
    EXPECT_EQ(readAll(dir.filePath("new.txt")), QByteArray());
}

// Anything that is not a regular file is left exactly as it is, and nothing is read from it.
struct SpecialFile {
    const char *name;
    // A function and not a fixed path, because some nodes have to be created in the test's own
    // folder. An empty result means that the node could not be made, and the test stops there.
    QString (*make)(const QTemporaryDir &dir);
    // The type that stat() reports after following links, so a link to a FIFO expects S_IFIFO.
    mode_t type;
};

void PrintTo(const SpecialFile &c, std::ostream *os)
{
    *os << c.name;
}

class SafeFileSpecial : public ::testing::TestWithParam<SpecialFile>
{};

TEST_P(SafeFileSpecial, IsRefusedForWritingAndReading)
{
    QTemporaryDir dir;
    const QString path = GetParam().make(dir);
    ASSERT_FALSE(path.isEmpty());
    QString error;
    EXPECT_FALSE(writeFileSafely(path, "text", &error));
    EXPECT_FALSE(error.isEmpty());
    struct stat info {};
    // stat() examines the node without opening it; opening a FIFO could block.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, GetParam().type) << "the node was replaced";

    // A known value shows that a refused read does not even clear the caller's buffer.
    QByteArray bytes = "untouched";
    error.clear();
    // The limit alone would not be enough here: /dev/zero never ends, and a FIFO without a writer
    // would keep a plain open waiting.
    EXPECT_FALSE(readRegularFile(path, 1 << 20, &bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytes, QByteArray("untouched"));
    // No temporary file is left behind in the folder of the test.
    const QStringList left = filesIn(dir.path());
    // The nodes made by the test are still in the folder, so only names with ".tmp" are looked
    // for.
    EXPECT_TRUE(left.filter(".tmp").isEmpty()) << left.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, SafeFileSpecial,
    ::testing::Values(SpecialFile{"DevZero", [](const QTemporaryDir &) { return QString("/dev/zero"); }, S_IFCHR},
                      SpecialFile{"DevFull", [](const QTemporaryDir &) { return QString("/dev/full"); }, S_IFCHR},
                      SpecialFile{"Fifo",
                                  [](const QTemporaryDir &dir) {
                                      const QString fifo = dir.filePath("fifo");
                                      return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 ? fifo
                                                                                                      : QString();
                                  },
                                  S_IFIFO},
                      SpecialFile{"LinkToFifo",
                                  [](const QTemporaryDir &dir) {
                                      const QString fifo = dir.filePath("fifo");
                                      ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
                                      return QFile::link(fifo, dir.filePath("link")) ? dir.filePath("link") : QString();
                                  },
                                  S_IFIFO},
                      SpecialFile{"Folder",
                                  [](const QTemporaryDir &dir) {
                                      QDir(dir.path()).mkdir("sub");
                                      return dir.filePath("sub");
                                  },
                                  S_IFDIR}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SafeFile, ReadsUpToTheLimitAndRefusesMore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    writeAll(path, QByteArray(1000, 'a'));
    QByteArray bytes;
    // The limit is inclusive: 1000 bytes pass with a limit of 1000 and fail with 999.
    EXPECT_TRUE(readRegularFile(path, 1000, &bytes));
    EXPECT_EQ(bytes.size(), 1000);
    QString error;
    EXPECT_FALSE(readRegularFile(path, 999, &bytes, &error));
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();
    EXPECT_FALSE(readRegularFile(dir.filePath("missing"), 10, &bytes, &error));
}

class SafeFileFullDisk : public ::testing::TestWithParam<FullDisk::Kind>
{};

TEST_P(SafeFileFullDisk, FailedWriteKeepsTheOriginal)
{
    FullDisk disk(GetParam());
    if (!disk.available())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const QString path = disk.filePath("CurrentWork.txt");
    // The original has to be written before the disk is filled, as it is what the failed write
    // must preserve.
    writeAll(path, "an hour of writing\r\n");
    disk.fill();
    QString error;
    EXPECT_FALSE(writeFileSafely(path, QByteArray(64 * 1024, 'x'), &error));
    disk.unfill();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("an hour of writing\r\n"));
    // The original is the only file left, so the failed attempt has also removed whatever it had
    // begun to write.
    EXPECT_EQ(disk.files(), QStringList({"CurrentWork.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Disks, SafeFileFullDisk,
                         ::testing::Values(FullDisk::Kind::FilledTmpfs, FullDisk::Kind::FileSizeLimit),
                         [](const auto &info) { return std::string(FullDisk::name(info.param)); });

TEST(SafeFile, LongFileNamesAreShortenedForMessages)
{
    const QString name = QString(1000000, 'a') + "/end.txt";
    const QString shortened = shortenedFileName(name);
    // The full name has 1000008 characters; the result is cut to 200 and keeps the end, where the
    // file name stands.
    EXPECT_EQ(shortened.size(), 200);
    EXPECT_TRUE(shortened.endsWith("/end.txt"));
    EXPECT_EQ(shortenedFileName("short.txt"), "short.txt");
}

} // namespace
