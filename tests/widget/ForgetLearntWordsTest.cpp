// Settings > Forget Learnt Words: asks first, and only a Yes removes what was learnt.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "fakes/OfflinePlatform.h"

#include "language/UserModel.h"

#include "TestFiles.h"

#include "TemporaryWorkFolder.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

// Saves a small learnt-words file, starts the application on its folder and triggers the menu
// entry twice, answering No and then Yes; whether the file still exists tells what each answer
// did. question() picks the box by its object name, so no other open message box gets answered
// instead.
QMessageBox *question()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget);
            box && box->isVisible() && box->objectName() == QLatin1String("forgetLearntWords"))
            return box;
    return nullptr;
}

TEST(ForgetLearntWords, AsksAndOnlyAYesRemovesTheLearntWords)
{
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    UserModel learnt;
    learnt.learn({"i", "would"}, "relish");
    const QString file = dir.filePath("LearntWords-En.clu");
    // Written before the application is constructed, so the words are already there when it
    // starts.
    writeAll(file, learnt.serialise("en"));
    Application app(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());

    QAction *entry = app.menu().forgetLearntWordsAction();
    bool inSettingsMenu = false;
    // The entry has to be in at least one menu other than Localisation; being in that one alone
    // does not count.
    for (QMenu *menu : app.keyboardWindow().findChildren<QMenu *>())
        inSettingsMenu |= menu->title() != QLatin1String("Localisation") && menu->actions().contains(entry);
    EXPECT_TRUE(inSettingsMenu);
    EXPECT_TRUE(entry->isVisible());

    // No has to come first: after a Yes there is no file left for a No to keep.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        entry->trigger();
        QApplication::processEvents();
        QMessageBox *box = question();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::No)) << "Enter must not forget";
        box->button(answer)->click();
        QApplication::processEvents();
        EXPECT_EQ(QFileInfo::exists(file), answer == QMessageBox::No);
    }
}

} // namespace
