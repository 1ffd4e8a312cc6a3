// Export of the four key-state pictures to BMP files: the file names and what the files hold.
#include "keyboard/KeyboardExport.h"

#include "QtPrinters.h"

#include "TemporaryWorkFolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct NameCase {
    const char *base;
    int state;
    const char *expected;
};

TEST(KeyboardExport, EveryDotOfTheBaseNameTakesTheStateNumber)
{
    // The number goes in front of each dot, so "..bmp" with state 1 becomes "1.1.bmp". A name
    // without a dot comes back unchanged, and so is the same for all four states.
    const NameCase cases[] = {
        {"RenderedKeyboard.bmp", 0, "RenderedKeyboard0.bmp"},
        {"RenderedKeyboard.bmp", 3, "RenderedKeyboard3.bmp"},
        {"a.b.bmp", 0, "a0.b0.bmp"},
        {"a.b.bmp", 2, "a2.b2.bmp"},
        {"..bmp", 1, "1.1.bmp"},
        {"pictures/kb.bmp", 1, "pictures/kb1.bmp"},
        {"plain", 2, "plain"},
        {"", 0, ""},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(KeyboardExport::stateFileName(QString::fromUtf8(c.base), c.state), QString::fromUtf8(c.expected));
    }
}

// The export is given relative names, and they land in dir: the first test reads its files back
// through dir.filePath.
struct KeyboardExportFiles : ::testing::Test {
    TemporaryWorkFolder dir;
    std::array<QImage, 4> images;
    // Colours whose red and blue differ, so a swap of the two would show.
    const std::array<QColor, 4> colours{QColor(0xC0, 0x10, 0x20), QColor(0x20, 0xC0, 0x40), QColor(0x30, 0x40, 0xE0),
                                        QColor(0xF0, 0xA0, 0x05)};

    KeyboardExportFiles()
    {
        for (int k = 0; k < 4; ++k) {
            images[size_t(k)] = QImage(30, 20, QImage::Format_RGB32);
            images[size_t(k)].fill(colours[size_t(k)]);
            images[size_t(k)].setPixelColor(0, 0, Qt::white); // a corner to tell top from bottom
        }
    }

    static QImage readBmp(const QString &name)
    {
        // The format is asked of the reader because a name such as "plain" has no suffix to show
        // it. The check is an EXPECT, since ASSERT can't be used in a function that returns a
        // value.
        QImageReader reader(name);
        EXPECT_EQ(reader.format(), "bmp") << name.toStdString();
        return reader.read();
    }
};

TEST_F(KeyboardExportFiles, WritesOneBitmapPerStateUnderRelativeNames)
{
    EXPECT_TRUE(KeyboardExport::exportStateImages(images, "a.b.bmp").isEmpty());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const QImage read = readBmp(dir.filePath(QStringLiteral("a%1.b%1.bmp").arg(k)));
        ASSERT_EQ(read.size(), QSize(30, 20));
        EXPECT_EQ(read.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(read.pixelColor(29, 19), colours[size_t(k)]);
    }
}

TEST_F(KeyboardExportFiles, ANameWithoutADotEndsUpHoldingTheLastState)
{
    // The four states share one name here, so each picture replaces the one before and state 3
    // stays.
    EXPECT_TRUE(KeyboardExport::exportStateImages(images, "plain").isEmpty());
    EXPECT_EQ(readBmp("plain").pixelColor(10, 10), colours[3]);
}

TEST_F(KeyboardExportFiles, FilesThatCannotBeWrittenAreReportedAndTheOthersStillWritten)
{
    // A folder stands where the first file should go; the second file's folder does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir("k0.bmp"));
    // The result lists the names that failed, in the relative form given; a failure doesn't stop
    // the states after it.
    EXPECT_EQ(KeyboardExport::exportStateImages(images, "k.bmp"), QStringList{"k0.bmp"});
    EXPECT_EQ(readBmp("k3.bmp").pixelColor(10, 10), colours[3]);
    EXPECT_EQ(KeyboardExport::exportStateImages(images, "missing/k.bmp"),
              (QStringList{"missing/k0.bmp", "missing/k1.bmp", "missing/k2.bmp", "missing/k3.bmp"}));
}

// Something at a state file's name that is not an exported bitmap stays as it was, at once.
struct ForeignFileCase {
    const char *name;
    const char *baseName;
    const char *occupied; // the state file's name that is already taken
    void (*make)(const QString &path);
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ExportOverForeignFile : public KeyboardExportFiles, public ::testing::WithParamInterface<ForeignFileCase>
{};

TEST_P(ExportOverForeignFile, IsLeftAloneAndNamed)
{
    const ForeignFileCase &c = GetParam();
    c.make(dir.filePath(c.occupied));
    const QFileInfo before(dir.filePath(c.occupied));
    // A FIFO isn't read, as that would block without a writer.
    const QByteArray content = before.isFile() ? readAll(dir.filePath(c.occupied)) : QByteArray();

    // Opening a FIFO for writing blocks until a reader appears, so the export runs in its own
    // thread and a hang becomes a failure after five seconds.
    auto exporting = std::async(std::launch::async, [&] { return KeyboardExport::exportStateImages(images, c.baseName); });
    if (exporting.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A non-blocking open for reading returns at once and releases a writer stuck on the FIFO.
        // The descriptor stays open until the export has ended, so that writer keeps its reader.
        const int fd = ::open(QFile::encodeName(dir.filePath(c.occupied)).constData(), O_RDONLY | O_NONBLOCK);
        exporting.wait(); // its writer gets a reader and ends
        if (fd >= 0)
            ::close(fd);
        FAIL() << "the export waited on " << c.occupied;
    }
    // contains is used because "Notes" has no dot: the same name stands for all four states and
    // may be listed more than once.
    EXPECT_TRUE(exporting.get().contains(c.occupied));
    const QFileInfo after(dir.filePath(c.occupied));
    EXPECT_EQ(after.isFile(), before.isFile());
    EXPECT_EQ(after.isDir(), before.isDir());
    if (before.isFile()) {
        EXPECT_EQ(readAll(dir.filePath(c.occupied)), content);
    }
}

// "BM not a bitmap" starts with the two letters of the BMP signature, so a check of these alone
// would take it for an earlier export.
INSTANTIATE_TEST_SUITE_P(
    Files, ExportOverForeignFile,
    ::testing::Values(
        ForeignFileCase{"DocumentNamedWithoutADot", "Notes", "Notes",
                        [](const QString &path) { writeAll(path, "Dear Ann,\r\n"); }},
        ForeignFileCase{"DocumentNamedLikeAStateFile", "kb.bmp", "kb2.bmp",
                        [](const QString &path) { writeAll(path, "BM not a bitmap"); }},
        ForeignFileCase{"Fifo", "kb.bmp", "kb0.bmp",
                        [](const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        ForeignFileCase{"Folder", "kb.bmp", "kb1.bmp", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeyboardExportFiles, AnEarlierExportIsReplaced)
{
    ASSERT_TRUE(KeyboardExport::exportStateImages(images, "kb.bmp").isEmpty());
    // After the swap, picture 0 has the last colour, so an old kb0.bmp left in place would show.
    std::swap(images[0], images[3]);
    EXPECT_TRUE(KeyboardExport::exportStateImages(images, "kb.bmp").isEmpty());
    EXPECT_EQ(readBmp("kb0.bmp").pixelColor(10, 10), colours[3]);
}

} // namespace
