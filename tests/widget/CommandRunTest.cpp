// Commands run on the real keyboard window: settings, Set Current, profiles and the output font.
#include "actions/TfmMemo.h"
#include "app/TfmKeyboard.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CommandRun : ::testing::Test {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString log()
    {
        QFile file(dir.filePath(QStringLiteral("clavimo.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(CommandRun, SetParamAppliesAtOnceChangeParamAtTheNextSetCurrent)
{
    TfmKeyboard keyboard({}, dir.filePath(QStringLiteral("clavimo")), dir.path());
    keyboard.show();

    keyboard.RunCommand(QStringLiteral("SetParam,44,640"));
    EXPECT_EQ(keyboard.settings().GetParamStr(44), "640");
    EXPECT_EQ(keyboard.width(), 640);

    keyboard.RunCommand(QStringLiteral("CHANGEPARAM,44,20,+"));
    EXPECT_EQ(keyboard.settings().GetParamStr(44), "660");
    EXPECT_EQ(keyboard.width(), 640);
    keyboard.RunCommand(QStringLiteral("SETCURRENTSETTINGS"));
    EXPECT_EQ(keyboard.width(), 660);

    // Set Current puts the fixed values back into the unlabelled lines.
    keyboard.RunCommand(QStringLiteral("SETPARAM,10,Mine*.txt"));
    EXPECT_EQ(keyboard.settings().GetParamStr(10), "SavedWork_*.txt");
    EXPECT_TRUE(log().contains(QStringLiteral("Re-paint keyboard (")));
}

TEST_F(CommandRun, ProfilesAreLoadedAndSavedByName)
{
    SettingsStore other;
    other.SetParamStr(44, QStringLiteral("500"));
    ASSERT_TRUE(other.SaveProfileFile(dir.filePath(QStringLiteral("other.ini"))));

    TfmKeyboard keyboard({}, dir.filePath(QStringLiteral("clavimo")), dir.path());
    keyboard.show();
    keyboard.RunCommand(QStringLiteral("MULTI,LOADPROFILE,other.iniMULTI,SETPARAM,45,230"));
    EXPECT_EQ(keyboard.ProfileFileName, "other.ini");
    EXPECT_TRUE(log().contains(QStringLiteral(": Load Profile:other.ini\r\n")));
    EXPECT_EQ(keyboard.width(), 500);
    EXPECT_EQ(keyboard.height(), 230);

    keyboard.RunCommand(QStringLiteral("SAVEPROFILE,copy.ini"));
    SettingsStore copy;
    ASSERT_TRUE(copy.LoadProfileFile(dir.filePath(QStringLiteral("copy.ini"))));
    EXPECT_EQ(copy.GetParamStr(44), "500");
    EXPECT_EQ(copy.GetParamStr(45), "230");
}

TEST_F(CommandRun, KeyboardWindowState)
{
    TfmKeyboard keyboard({}, dir.filePath(QStringLiteral("clavimo")), dir.path());
    keyboard.RunCommand(QStringLiteral("FONT,21"));
    EXPECT_EQ(keyboard.fmMemo->Memo1->font().pointSize(), 21);
    keyboard.RunCommand(QStringLiteral("F,x"));
    EXPECT_EQ(keyboard.fmMemo->Memo1->font().pointSize(), 12);

    EXPECT_FALSE(keyboard.QuickPickPending);
    keyboard.RunCommand(QStringLiteral("SuggestionClick"));
    EXPECT_TRUE(keyboard.QuickPickPending);

    // The separator changes when the keyboard is rebuilt, not when the setting is written.
    keyboard.settings().SetParamStr(31, QStringLiteral(";"));
    keyboard.RunCommand(QStringLiteral("FONT;15"));
    EXPECT_EQ(keyboard.fmMemo->Memo1->font().pointSize(), 12);
    keyboard.applyParamSeparator();
    keyboard.RunCommand(QStringLiteral("FONT;15"));
    EXPECT_EQ(keyboard.fmMemo->Memo1->font().pointSize(), 15);
}

} // namespace
