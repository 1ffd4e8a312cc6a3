// The interface language on the real windows: the menu's language entries, the captions of the
// keyboard window and the settings window, the comments of the grid, and the dump.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/SettingsApplier.h"
#include "fakes/OfflinePlatform.h"
#include "fakes/ScriptedSettingsDialogs.h"
#include "localisation/LanguageTable.h"
#include "localisation/Localisation.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTableModel.h"
#include "settings/SettingsWindow.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using LanguageTable::Language;

// The fixture runs the whole application in a temporary directory on the offline platform, with
// scripted answers in place of the settings dialogs. `app` is built in SetUp, after the working
// directory has changed, so that its construction already sees the new one.
struct LocalisedWindows : ::testing::Test {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    OfflinePlatform platform;
    std::unique_ptr<Application> app;
    ScriptedSettingsDialogs dialogs;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
        app = std::make_unique<Application>(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());
        app->settingsWindow().setDialogs(&dialogs);
    }
    void TearDown() override
    {
        // The settings window holds a pointer to `dialogs`, which is declared after `app` and so
        // would be destroyed first. Resetting `app` here ends the windows while the pointer is
        // still good.
        app.reset();
        // Leaves the temporary directory before `dir` deletes it, since some systems refuse to
        // remove a current directory.
        QDir::setCurrent(previous);
    }

    // The keyboard window's entry with this caption, shown or hidden.
    QAction *entry(const QString &caption)
    {
        // Matches the caption as it reads now, so each lookup has to use the language in force.
        // The first match wins, and null means that no entry has the caption.
        for (QAction *action : app->keyboardWindow().actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }
    // Found by position, not by title, because the tests change the title.
    QMenu *topMenu() { return app->keyboardWindow().menuBar()->actions().first()->menu<QMenu *>(); }
    QStringList settingsMenuCaptions()
    {
        QStringList captions;
        for (QAction *action : app->settingsWindow().actionMenu()->actions())
            captions.append(action->text());
        return captions;
    }
    QString comment(int line) { return app->settingsWindow().tableModel()->comment(line); }
    QString valuesHeader()
    {
        return app->settingsWindow().tableModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    }
};

TEST_F(LocalisedWindows, SetRussianTurnsEveryCaptionRussianAndIsKept)
{
    EXPECT_EQ(topMenu()->title(), "Menu");
    ASSERT_NE(entry("Set Russian"), nullptr);
    entry("Set Russian")->trigger();

    EXPECT_EQ(app->settings().rawValue(Setting::Language), "Rus");
    EXPECT_EQ(topMenu()->title(), "Меню");
    EXPECT_EQ(topMenu()->actions().first()->text(), "О программе");
    EXPECT_NE(entry("Русский"), nullptr) << "the hidden entries take their captions too";
    EXPECT_EQ(app->settingsWindow().windowTitle(), "Настройки");
    EXPECT_EQ(settingsMenuCaptions().first(), "Загрузить профиль");
    EXPECT_EQ(app->settingsWindow().actionMenu()->title(), "Действия");
    EXPECT_EQ(comment(Setting::ColumnCount), "Количество кнопок в строке");
    EXPECT_EQ(LangMessage(27), "Ошибка соединения");
    EXPECT_EQ(valuesHeader(), "ЗНАЧЕНИЯ");

    // Set Current rebuilds and applies the language of the settings again.
    topMenu()->setTitle(QStringLiteral("changed at run time"));
    // The made-up title belongs to no language, so its return to the Russian one shows that the
    // captions were given again and not just left alone.
    app->applier().setCurrent();
    EXPECT_EQ(topMenu()->title(), "Меню");

    // French, then English through Ctrl+F3's entry.
    entry("Французский (Français)")->trigger();
    EXPECT_EQ(app->settings().rawValue(Setting::Language), "Fre");
    EXPECT_EQ(comment(Setting::ColumnCount), "Nombre de boutons par ligne");
    EXPECT_EQ(valuesHeader(), "VALEURS");
    // Looked up by its French caption, as the interface is French by now; the English caption
    // would give null here.
    EXPECT_EQ(entry("Anglais (English)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F3));
    entry("Anglais (English)")->trigger();
    EXPECT_EQ(topMenu()->title(), "Menu");
    EXPECT_EQ(valuesHeader(), "VALUES");
    EXPECT_EQ(app->settings().rawValue(Setting::Language), "Eng");
}

TEST_F(LocalisedWindows, EveryLoadAppliesTheLanguageOfTheLoadedSettings)
{
    // Count promises 218 lines but only items 0 and 3 are given, and the load must cope with the
    // gaps. Item3 carries the language code.
    writeAll(dir.filePath("french.ini"),
             "[TApplication.FormSettings.settings1_Lines]\r\nCount=218\r\nItem0=VALUES\r\nItem3=Fre\r\n");
    dialogs.openPath = dir.filePath("french.ini");
    app->settingsWindow().actionMenu()->actions()[2]->trigger(); // Load from File
    EXPECT_EQ(app->settingsWindow().windowTitle(), "Paramètres");
    // This title is the same in French and English, so it is the next line that tells them apart.
    EXPECT_EQ(topMenu()->title(), "Menu");
    EXPECT_EQ(topMenu()->actions()[0]->text(), "À propos");
    EXPECT_EQ(settingsMenuCaptions().last(), "Rétablir les valeurs par défaut");

    // The keyboard window has an entry of the same caption, so the language changes a second time
    // without a language entry being used.
    entry("Rétablir les valeurs par défaut")->trigger(); // the defaults: English
    EXPECT_EQ(topMenu()->actions()[0]->text(), "About");
    EXPECT_EQ(comment(Setting::Language), "Active language file");
}

TEST_F(LocalisedWindows, TheDumpHoldsTheCaptionsInTheirOrder)
{
    QAction *dump = entry("Dump Current Language");
    ASSERT_NE(dump, nullptr);
    dump->trigger();
    bool existed = false;
    const QStringList english = LanguageTable::readLines(dir.filePath("CurrentLanguage.lng"), &existed);
    ASSERT_TRUE(existed);
    EXPECT_EQ(english.size(), 284);
    // mid keeps the comparison to the 284 lines a dump holds, whatever the built-in table has
    // after them.
    EXPECT_EQ(english, LanguageTable::builtIn(Language::English).mid(0, 284));

    // A caption marked "#" stays through a rebuild; every element after it takes the line of
    // the one before it (the captions are given by position).
    app->keyboardWindow().setWindowTitle(QStringLiteral("#Clavimo for Anna"));
    app->applier().setCurrent();
    EXPECT_EQ(app->keyboardWindow().windowTitle(), "#Clavimo for Anna");
    // The menu is now one line late: its title takes the empty line before its own, and its own
    // caption goes to the next element. In the dump below the same shift puts Clavimo at 2, Menu
    // at 9 and About at 10.
    EXPECT_EQ(topMenu()->title(), "");
    dump->trigger();
    const QStringList marked = LanguageTable::readLines(dir.filePath("CurrentLanguage.lng"), &existed);
    ASSERT_EQ(marked.size(), 284);
    EXPECT_EQ(marked[1], "#Clavimo for Anna");
    EXPECT_EQ(marked[2], "Clavimo");
    EXPECT_EQ(marked[9], "Menu");
    EXPECT_EQ(marked[10], "About");
    EXPECT_EQ(marked.mid(46), english.mid(46)) << "the settings window keeps its captions";
}

TEST_F(LocalisedWindows, SetLanguageFileAppliesAndNamesAGoodFile)
{
    QStringList table = LanguageTable::builtIn(Language::French);
    // Only this line differs from the built-in French table, whose caption is Paramètres, so the
    // later check can pass only if the file itself was read.
    table[47] = QStringLiteral("Mes réglages"); // the settings window's caption
    writeAll(dir.filePath("mine.lng"), LanguageTable::toFileText(table));

    dialogs.openPath.clear(); // cancelled
    entry("Set Language File")->trigger();
    EXPECT_EQ(app->settings().rawValue(Setting::Language), "Eng");
    EXPECT_EQ(app->settingsWindow().windowTitle(), "Settings");

    dialogs.openPath = dir.filePath("mine.lng");
    entry("Set Language File")->trigger();
    // The setting now holds the full path, where it held a three-letter code before.
    EXPECT_EQ(app->settings().rawValue(Setting::Language), dir.filePath("mine.lng"));
    EXPECT_EQ(app->settingsWindow().windowTitle(), "Mes réglages");
    EXPECT_EQ(dialogs.questions.last().start, "");
}

} // namespace
