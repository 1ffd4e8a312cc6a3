// Commands run on the real keyboard window: settings, Set Current, profiles and the output font.
#include "actions/OutputWindow.h"
#include "app/Application.h"
#include "app/CommandController.h"
#include "app/KeyboardWindow.h"
#include "actions/KeyExecutor.h"
#include "fakes/OfflinePlatform.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "TemporaryWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Each test builds its Application as a local on this folder and platform, so the program is gone
// before the members it uses are destroyed. The log is read from disk at every call, so a check
// sees the lines written up to then.
struct CommandRun : ::testing::Test {
    TemporaryWorkFolder dir;
    OfflinePlatform platform;

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString log() { return dir.readText(QStringLiteral("clavimo.log")); }
};

TEST_F(CommandRun, SetParamAppliesAtOnceChangeParamAtTheNextSetCurrent)
{
    Application app({}, dir.filePath(QStringLiteral("clavimo")), dir.path(), platform.services());
    app.show();

    app.RunCommand(QStringLiteral("SetParam,44,640"));
    EXPECT_EQ(app.settings().GetParamStr(Setting::KeyboardWidth), "640");
    EXPECT_EQ(app.keyboardWindow().width(), 640);

    // The "+" adds to the stored value, 640 + 20 = 660, but the window keeps its 640 until
    // SETCURRENTSETTINGS applies the settings.
    app.RunCommand(QStringLiteral("CHANGEPARAM,44,20,+"));
    EXPECT_EQ(app.settings().GetParamStr(Setting::KeyboardWidth), "660");
    EXPECT_EQ(app.keyboardWindow().width(), 640);
    app.RunCommand(QStringLiteral("SETCURRENTSETTINGS"));
    EXPECT_EQ(app.keyboardWindow().width(), 660);

    // Set Current puts the fixed values back into the unlabelled lines.
    app.RunCommand(QStringLiteral("SETPARAM,10,Mine*.txt"));
    EXPECT_EQ(app.settings().GetParamStr(Setting::WorkFilePattern), "SavedWork_*.txt");
    EXPECT_TRUE(log().contains(QStringLiteral("Re-paint keyboard (")));
}

TEST_F(CommandRun, ProfilesAreLoadedAndSavedByName)
{
    SettingsStore other;
    other.SetParamStr(Setting::KeyboardWidth, QStringLiteral("500"));
    // Saved in the program's work folder, because the command below names the profile without a
    // path.
    ASSERT_TRUE(other.SaveProfileFile(dir.filePath(QStringLiteral("other.ini"))));

    Application app({}, dir.filePath(QStringLiteral("clavimo")), dir.path(), platform.services());
    app.show();
    // Each command in the chain is led by its own "MULTI,", with nothing between the end of one
    // and the start of the next. They run in order: the profile brings the width of 500, then
    // SETPARAM sets the height to 230 on top of it.
    app.RunCommand(QStringLiteral("MULTI,LOADPROFILE,other.iniMULTI,SETPARAM,45,230"));
    EXPECT_EQ(app.profileFileName(), "other.ini");
    EXPECT_TRUE(log().contains(QStringLiteral(": Load Profile:other.ini\r\n")));
    EXPECT_EQ(app.keyboardWindow().width(), 500);
    EXPECT_EQ(app.keyboardWindow().height(), 230);

    // The saved copy holds the settings as they stand now, the loaded width together with the
    // height changed afterwards. A separate store reads it back, so the values must have come
    // through the file.
    app.RunCommand(QStringLiteral("SAVEPROFILE,copy.ini"));
    SettingsStore copy;
    ASSERT_TRUE(copy.LoadProfileFile(dir.filePath(QStringLiteral("copy.ini"))));
    EXPECT_EQ(copy.GetParamStr(Setting::KeyboardWidth), "500");
    EXPECT_EQ(copy.GetParamStr(Setting::KeyboardHeight), "230");
}

TEST_F(CommandRun, KeyboardWindowState)
{
    Application app({}, dir.filePath(QStringLiteral("clavimo")), dir.path(), platform.services());
    app.RunCommand(QStringLiteral("FONT,21"));
    EXPECT_EQ(app.outputWindow().editor->font().pointSize(), 21);
    // A size that is no number gives 12 points; the 21 set before does not stay.
    app.RunCommand(QStringLiteral("F,x"));
    EXPECT_EQ(app.outputWindow().editor->font().pointSize(), 12);

    EXPECT_FALSE(app.executor().quickPickPending());
    app.RunCommand(QStringLiteral("SuggestionClick"));
    EXPECT_TRUE(app.executor().quickPickPending());

    // The separator changes when the keyboard is rebuilt, not when the setting is written.
    app.settings().SetParamStr(Setting::ParamSeparator, QStringLiteral(";"));
    // The comma is still the separator here, so "FONT;15" is not split into a name and a size, and
    // the font stays at 12. The same text works once applyParamSeparator() has taken over the
    // semicolon.
    app.RunCommand(QStringLiteral("FONT;15"));
    EXPECT_EQ(app.outputWindow().editor->font().pointSize(), 12);
    app.commands().applyParamSeparator();
    app.RunCommand(QStringLiteral("FONT;15"));
    EXPECT_EQ(app.outputWindow().editor->font().pointSize(), 15);
}

} // namespace

namespace {

// A send that finds no window says so: the reject cue and a line in the log; a send that has
// its window plays nothing.
TEST_F(CommandRun, ASendWithoutTargetSoundsTheRejectCueAndIsLogged)
{
    Application app({}, dir.filePath(QStringLiteral("clavimo")), dir.path(), platform.services());
    app.show();
    // An empty file is enough, since the test compares only the file name that the offline
    // platform records as played.
    QFile cue(dir.filePath(QStringLiteral("reject.wav")));
    ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    cue.close();
    app.settings().SetParamStr(Setting::RejectSound, cue.fileName());
    // A handle of 0 stands for no target window; the 77 set further down counts as one.
    app.settings().SetParamStr(Setting::TargetHandle, QStringLiteral("0"));

    for (const char *command : {"SENDMEMO0", "SENDSTRING0,x", "CMDKEY,65"}) {
        SCOPED_TRACE(command);
        // Cleared for every command, so each must play the cue exactly once by itself.
        platform.sound.played.clear();
        app.RunCommand(QString::fromLatin1(command));
        EXPECT_EQ(platform.sound.played, QStringList{cue.fileName()});
        // The log line starts with the command's name, the part before the first comma:
        // "SENDSTRING0,x" is logged as "SENDSTRING0". The log keeps growing through the loop, but
        // the three names differ, so an earlier command's line cannot satisfy a later check.
        EXPECT_TRUE(log().contains(QString::fromLatin1(command).section(',', 0, 0)
                                   + QStringLiteral(": no target window, nothing was sent")))
            << log().toStdString();
    }
    platform.sound.played.clear();
    app.settings().SetParamStr(Setting::TargetHandle, QStringLiteral("77"));
    app.RunCommand(QStringLiteral("SENDSTRING0,x"));
    EXPECT_TRUE(platform.sound.played.isEmpty());
}

// The shift key's state shows in the keyboard's caption: ⇧ for the next letter, ⇪ locked.
TEST_F(CommandRun, TheShiftShowsInTheCaption)
{
    Application app({}, dir.filePath(QStringLiteral("clavimo")), dir.path(), platform.services());
    app.show();
    // Taken before the first SHIFT, so the test depends on the marks added to the caption and not
    // on its wording.
    const QString plain = app.keyboardWindow().windowTitle();
    app.RunCommand(QStringLiteral("SHIFT"));
    EXPECT_EQ(app.keyboardWindow().windowTitle(), plain + QStringLiteral(" \u21E7"));
    app.RunCommand(QStringLiteral("SHIFT"));
    EXPECT_EQ(app.keyboardWindow().windowTitle(), plain + QStringLiteral(" \u21EA"));
    // The third SHIFT closes the cycle: next letter, locked, off. The mark is replaced at each
    // step, not added to the one before, and the caption ends exactly as it began.
    app.RunCommand(QStringLiteral("SHIFT"));
    EXPECT_EQ(app.keyboardWindow().windowTitle(), plain);
}

} // namespace
