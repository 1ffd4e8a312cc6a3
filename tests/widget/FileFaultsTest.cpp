// The user's text and settings survive a full disk, special files and work files that could not
// be read: the real program parts with real files.
#include "actions/OutputText.h"
#include "actions/OutputWindow.h"
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/SettingsApplier.h"
#include "core/Log.h"
#include "fakes/OfflinePlatform.h"
#include "settings/SettingsStore.h"

#include "FullDisk.h"
#include "QtPrinters.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs a command and closes the error boxes it shows; returns their texts.
QStringList runClosingBoxes(Application &app, const QString &command)
{
    QStringList texts;
    // A box that runs its own event loop would hold RunCommand() until somebody closes it. The
    // timer keeps firing inside that loop and plays the user. If no box appears, the list comes
    // back empty, so callers check its size.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&texts] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                texts.append(box->text());
                // Closing hides the box, so the isVisible() test keeps the next tick from adding
                // its text a second time.
                box->done(0);
            }
    });
    closer.start();
    app.RunCommand(command);
    return texts;
}

QString logText()
{
    // The name is asked for at each call, so this follows the log when a fixture has moved it with
    // setFileName().
    return QString::fromUtf8(readAll(Log::fileName()));
}

// ---- a full disk -------------------------------------------------------------------------------

enum class SavePath { ProfileAtClose, Rebuild, Close, AutoSave, SaveFileCommand, DatedWorkFileCommand };

// The result becomes part of a test name, where GoogleTest accepts only letters, digits and
// underscores. With no default label, a compiler can warn when a new enumerator lacks its case.
const char *name(SavePath path)
{
    switch (path) {
    case SavePath::ProfileAtClose: return "ProfileAtClose";
    case SavePath::Rebuild: return "Rebuild";
    case SavePath::Close: return "Close";
    case SavePath::AutoSave: return "AutoSave";
    case SavePath::SaveFileCommand: return "SaveFileCommand";
    case SavePath::DatedWorkFileCommand: return "DatedWorkFileCommand";
    }
    return "";
}

// Puts the program in the state before a failing save: an older profile and work file on the disk,
// newer text only in memory, and then no room left. The order in SetUp() matters, as everything
// that has to succeed is written before fill().
class FullDiskSave : public ::testing::TestWithParam<std::tuple<FullDisk::Kind, SavePath>>
{
protected:
    void SetUp() override
    {
        // A skip in SetUp() leaves out the test body but still runs TearDown(), which copes with
        // an app that was never created.
        if (!disk.available())
            GTEST_SKIP() << "cannot mount a tmpfs here";
        // Commands such as SAVEFILE,CurrentWork.txt give no folder, so the current folder has to
        // be the disk under test.
        QDir::setCurrent(disk.path());
        app = std::make_unique<Application>(QStringList(), disk.filePath("clavimo"), disk.path(), platform.services());
        // The log lives elsewhere, as it would on a disk of its own: the test reads it.
        Log::setFileName(logDir.filePath("clavimo.log"));
        // A profile and a work file from an earlier run, each larger than any write that
        // still fits.
        app->settings().SetParamStr(Setting::InstallationId, QString(5000, 'i'));
        ASSERT_TRUE(app->settings().SaveProfileFile(disk.filePath("clavimo.ini")));
        writeAll(disk.filePath("CurrentWork.txt"), "yesterday's text\r\n");
        app->outputWindow().loadCurrentWork(); // as at the start of this run
        // Both baselines are taken after the last write that must succeed and before the disk is
        // filled. The test compares the profile's bytes and the list of files with them.
        originalProfile = readAll(disk.filePath("clavimo.ini"));
        filesBefore = disk.files();
        // This differs from the text in CurrentWork.txt, so a reload of the older file would show
        // up as changed text.
        app->outputWindow().output().setText(text);
        disk.fill();
    }
    void TearDown() override
    {
        // The application goes while its disk is still there. The current folder is then moved
        // away, because a mounted file system is busy as long as a process has its current folder
        // on it.
        app.reset();
        QDir::setCurrent(previous);
    }

    // Initialised when the fixture is constructed, before SetUp() changes the folder.
    QString previous = QDir::currentPath();
    FullDisk disk{std::get<0>(GetParam())};
    QTemporaryDir logDir;
    OfflinePlatform platform;
    // Declared after platform, whose services it is given, so it is destroyed first even without
    // TearDown().
    std::unique_ptr<Application> app;
    QByteArray originalProfile;
    QStringList filesBefore;
    const QString text = QString(6000, 'w') + "\r\nan afternoon of work";
};

// Each case sets off one way of saving while the disk is full; the checks after the switch are the
// same for all of them. Cases that report through a message box leave expectedLog empty, which
// skips the log check.
TEST_P(FullDiskSave, KeepsTheOriginalLogsAndKeepsTheText)
{
    OutputWindow &memo = app->outputWindow();
    QString expectedLog;
    QStringList boxes;
    switch (std::get<1>(GetParam())) {
    case SavePath::ProfileAtClose:
        EXPECT_FALSE(app->settings().SaveProfileFile(disk.filePath("clavimo.ini")));
        expectedLog = ": Cannot write profile " + disk.filePath("clavimo.ini");
        break;
    case SavePath::Rebuild:
        // A rebuild writes the text and reads it back: the older file must not come back.
        app->RunCommand("SETCURRENTSETTINGS");
        expectedLog = ": Output text kept, not loaded from CurrentWork.txt";
        break;
    case SavePath::Close:
        app->keyboardWindow().close();
        expectedLog = ": Cannot write CurrentWork.txt";
        break;
    case SavePath::AutoSave:
        memo.autoSave();
        // Only the start of the file name is matched; the rest is left open.
        expectedLog = ": Auto-save failed: SavedWork_";
        break;
    case SavePath::SaveFileCommand:
        boxes = runClosingBoxes(*app, "SAVEFILE,CurrentWork.txt");
        EXPECT_EQ(boxes.size(), 1);
        // EXPECT_EQ does not end the test, so the emptiness check keeps boxes[0] from being read
        // when no box came up.
        EXPECT_TRUE(!boxes.isEmpty() && boxes[0].startsWith("Cannot create file \"CurrentWork.txt\"."));
        break;
    case SavePath::DatedWorkFileCommand:
        boxes = runClosingBoxes(*app, "CMDA1");
        EXPECT_EQ(boxes.size(), 1);
        break;
    }
    // No save is requested after this, so the checks see the files as the failed save left them.
    disk.unfill();
    EXPECT_EQ(readAll(disk.filePath("CurrentWork.txt")), QByteArray("yesterday's text\r\n"));
    EXPECT_EQ(readAll(disk.filePath("clavimo.ini")), originalProfile);
    // Comparing the whole list catches a leftover under whatever name it was written.
    EXPECT_EQ(disk.files(), filesBefore) << "a temporary or half-written file was left";
    EXPECT_EQ(memo.output().text(), text);
    if (!expectedLog.isEmpty()) {
        EXPECT_TRUE(logText().contains(expectedLog)) << logText().toStdString();
    }
}

// Two kinds of full disk by six ways of saving make twelve tests, with names ending in, for
// example, _Rebuild.
INSTANTIATE_TEST_SUITE_P(
    Paths, FullDiskSave,
    ::testing::Combine(::testing::Values(FullDisk::Kind::FilledTmpfs, FullDisk::Kind::FileSizeLimit),
                       ::testing::Values(SavePath::ProfileAtClose, SavePath::Rebuild, SavePath::Close,
                                         SavePath::AutoSave, SavePath::SaveFileCommand,
                                         SavePath::DatedWorkFileCommand)),
    [](const auto &info) {
        return std::string(FullDisk::name(std::get<0>(info.param))) + "_" + name(std::get<1>(info.param));
    });

// ---- special files -----------------------------------------------------------------------------

enum class Node { DevZero, Fifo, Folder };
enum class LoadPath { LoadFileCommand, LoadProfileCommand, ProfileArgument, CurrentWorkFile, KeyFile, SaveFileCommand };

const char *name(Node node)
{
    return node == Node::DevZero ? "DevZero" : node == Node::Fifo ? "Fifo" : "Folder";
}

const char *name(LoadPath path)
{
    switch (path) {
    case LoadPath::LoadFileCommand: return "LoadFileCommand";
    case LoadPath::LoadProfileCommand: return "LoadProfileCommand";
    case LoadPath::ProfileArgument: return "ProfileArgument";
    case LoadPath::CurrentWorkFile: return "CurrentWorkFile";
    case LoadPath::KeyFile: return "KeyFile";
    case LoadPath::SaveFileCommand: return "SaveFileCommand";
    }
    return "";
}

// Sets up one node that is not a regular file and notes its type and inode. TearDown() compares
// them again, so every path is checked for replacing the node: a save that renames a new file over
// it would leave another inode at the same path.
class SpecialFiles : public ::testing::TestWithParam<std::tuple<Node, LoadPath>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
        switch (std::get<0>(GetParam())) {
        case Node::DevZero: node = "/dev/zero"; break;
        case Node::Fifo:
            node = dir.filePath("fifo");
            // Nothing holds the other end of this fifo, so an ordinary blocking open for reading
            // would wait forever. /dev/zero is the opposite trap: it opens at once, but reading
            // never reaches an end.
            ASSERT_EQ(::mkfifo(QFile::encodeName(node).constData(), 0600), 0);
            break;
        case Node::Folder:
            node = dir.filePath("folder");
            ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
            break;
        }
        ASSERT_EQ(::stat(QFile::encodeName(node).constData(), &before), 0);
    }
    void TearDown() override
    {
        // The application is destroyed before the second stat(), so whatever it does to the node
        // on its way out is covered too.
        app.reset();
        QDir::setCurrent(previous);
        // The word struct is needed here, since the function stat hides the type of the same name.
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(node).constData(), &after), 0);
        // S_IFMT keeps only the file type bits, so a change of permissions alone would not count
        // as a replacement.
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "the node was replaced";
        EXPECT_EQ(after.st_ino, before.st_ino) << "the node was replaced";
    }
    // Called by each case and not by SetUp(), because one case passes an argument and another must
    // save a profile first. The text is set after construction, so it replaces whatever was loaded
    // at the start.
    void start(const QStringList &arguments = {})
    {
        app = std::make_unique<Application>(arguments, dir.filePath("clavimo"), dir.path(), platform.services());
        app->outputWindow().output().setText("my words");
    }

    QString previous = QDir::currentPath();
    QTemporaryDir dir;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;
    QString node;
    struct stat before {};
};

// Each path must end in a message box or a log line. Getting to the end is part of the test, as a
// read that waits on the fifo or follows /dev/zero would never return.
TEST_P(SpecialFiles, AreRefusedAtOnceAndLogged)
{
    QStringList boxes;
    QString expectedLog;
    switch (std::get<1>(GetParam())) {
    case LoadPath::LoadFileCommand:
        start();
        boxes = runClosingBoxes(*app, "LOADFILE," + node);
        EXPECT_EQ(boxes.size(), 1);
        // A refused load must leave the text in the window alone.
        EXPECT_EQ(app->outputWindow().output().text(), "my words");
        break;
    case LoadPath::SaveFileCommand:
        start();
        boxes = runClosingBoxes(*app, "SAVEFILE," + node);
        EXPECT_EQ(boxes.size(), 1);
        break;
    case LoadPath::LoadProfileCommand:
        start();
        app->RunCommand("LOADPROFILE," + node);
        expectedLog = ": Cannot read profile " + node;
        // Closing writes the profile: it must neither hang nor replace the node.
        app->keyboardWindow().close();
        break;
    case LoadPath::ProfileArgument:
        // The node itself is the profile here, so the write at close is aimed at it.
        start({"-p=" + node});
        app->keyboardWindow().close();
        expectedLog = ": Cannot write profile " + node;
        break;
    case LoadPath::CurrentWorkFile: {
        // A profile whose current-work file is the node: read at start, written at close.
        SettingsStore profile;
        profile.SetParamStr(Setting::CurrentWorkFile, node);
        // Saved before start(), because the profile is read while the application is being
        // constructed.
        ASSERT_TRUE(profile.SaveProfileFile(dir.filePath("clavimo.ini")));
        start();
        // Checked before the close, so the failed read is seen apart from the failed write that
        // follows.
        EXPECT_TRUE(logText().contains(": Cannot read " + node)) << logText().toStdString();
        app->keyboardWindow().close();
        expectedLog = ": Cannot write " + node;
        break;
    }
    case LoadPath::KeyFile:
        start();
        app->settings().SetParamStr(Setting::KeyDefinitionFile, node);
        // Changing the setting alone is not enough; this command makes the program load the key
        // file again.
        app->RunCommand("SETCURRENTSETTINGS");
        expectedLog = ": Cannot read " + node;
        break;
    }
    if (!expectedLog.isEmpty()) {
        EXPECT_TRUE(logText().contains(expectedLog)) << logText().toStdString();
    }
}

// Three nodes by six paths make eighteen tests, with names such as Fifo_KeyFile.
INSTANTIATE_TEST_SUITE_P(Nodes, SpecialFiles,
                         ::testing::Combine(::testing::Values(Node::DevZero, Node::Fifo, Node::Folder),
                                            ::testing::Values(LoadPath::LoadFileCommand, LoadPath::LoadProfileCommand,
                                                              LoadPath::ProfileArgument, LoadPath::CurrentWorkFile,
                                                              LoadPath::KeyFile, LoadPath::SaveFileCommand)),
                         [](const auto &info) {
                             return std::string(name(std::get<0>(info.param))) + "_" + name(std::get<1>(info.param));
                         });

// ---- sizes -------------------------------------------------------------------------------------

TEST(WindowSizes, HugeSizesFromTheSettingsAreHeldWithinTheScreens)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        // The inner block destroys the application before the current folder changes back and the
        // temporary folder is removed.
        OfflinePlatform platform;
        Application app({}, dir.filePath("clavimo"), dir.path(), platform.services());
        SettingsStore &settings = app.settings();
        for (Setting::Line line :
             {Setting::KeyboardWidth, Setting::KeyboardHeight, Setting::OutputWidth, Setting::OutputHeight})
            settings.SetParamInt(line, 100000);
        app.applier().setCurrent();
        // virtualSize() spans all screens of the desktop together, so the limit also holds with
        // several monitors.
        const QSize screens = QApplication::primaryScreen()->virtualSize();
        EXPECT_LE(app.keyboardWindow().width(), screens.width());
        EXPECT_LE(app.keyboardWindow().height(), screens.height());
        EXPECT_LE(app.outputWindow().width(), screens.width());
        EXPECT_LE(app.outputWindow().height(), screens.height());
        // The log gives the size that was asked for, not the one the window was held to.
        EXPECT_TRUE(logText().contains("Window size 100000x100000 of ")) << logText().toStdString();
    }
    QDir::setCurrent(previous);
}

} // namespace
