#include "MainMenu.h"

#include "localisation/WindowCaptions.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

MainMenu::MainMenu(QMainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    // The order matters: createMenu() dereferences the action pointers and walks m_modes, which
    // are null and empty until createActions() has run.
    createActions();
    createMenu();
}

QAction *MainMenu::makeAction(const QString &caption, const QKeySequence &shortcut)
{
    // The window is the parent and deletes the action. The default, empty shortcut leaves the
    // action without a key.
    auto *action = new QAction(caption, &m_window);
    action->setShortcut(shortcut);
    // Added to the window so that shortcuts work also for entries the menu does not show.
    m_window.addAction(action);
    return action;
}

QAction *MainMenu::modeAction(SelectorMode mode) const
{
    // m_modes is filled in the order of selectorModes(), so one index serves both. The second
    // bound keeps the lookup inside m_modes while it holds fewer entries than the table. A mode
    // without an action gives null.
    const auto &modes = selectorModes();
    for (size_t i = 0; i < modes.size() && i < m_modes.size(); ++i)
        if (modes[i].mode == mode)
            return m_modes[i];
    return nullptr;
}

void MainMenu::createActions()
{
    m_about = makeAction(QStringLiteral("About"), Qt::Key_F1);
    m_checkForUpdate = makeAction(QStringLiteral("Check for Update"));

    m_modeGroup = new QActionGroup(this);
    // Checking one mode unchecks the one before it.
    m_modeGroup->setExclusive(true);
    const auto &modes = selectorModes();
    for (size_t i = 0; i < modes.size(); ++i) {
        QAction *action = makeAction(QString::fromUtf8(modes[i].caption));
        // The language tables name the first ten modes; a later one keeps its own caption.
        constexpr size_t kModesInLanguageTables = 10;
        // i counts from 0: the tenth mode, at index 9, is still named by the tables; index 10 is
        // the first to be marked.
        if (i >= kModesInLanguageTables)
            action->setProperty(WindowCaptions::kOutsideLanguageTables, true);
        action->setCheckable(true);
        m_modeGroup->addAction(action);
        const SelectorMode mode = modes[i].mode;
        // triggered follows a click, a shortcut or trigger(), but not setChecked(), so the check
        // mark can be moved through modeAction() without announcing a choice. Choosing the mode
        // already checked emits modeChosen again.
        connect(action, &QAction::triggered, this, [this, mode] { emit modeChosen(mode); });
        m_modes.push_back(action);
    }
    // Sets the initial check mark without emitting modeChosen. selectorModes() has to contain
    // Click, since the result of the lookup is dereferenced.
    modeAction(SelectorMode::Click)->setChecked(true);

    m_showSettings = makeAction(QStringLiteral("Show Settings Window"), Qt::Key_F3);
    m_loadProfile = makeAction(QStringLiteral("Load Profile"), Qt::Key_F4);
    m_setCurrent = makeAction(QStringLiteral("Set Current"));
    m_loadFromFile = makeAction(QStringLiteral("Load from File"));
    m_saveToFile = makeAction(QStringLiteral("Save to File"));
    m_resetToDefault = makeAction(QStringLiteral("Reset to Default"));
    m_setLanguageFile = makeAction(QStringLiteral("Set Language File"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    m_setEnglish = makeAction(QStringLiteral("Set English"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    m_setRussian = makeAction(QStringLiteral("Set Russian"));
    m_setFrench = makeAction(QStringLiteral("Set French"));
    m_dumpCurrentLanguage = makeAction(QStringLiteral("Dump Current Language"));
    m_showOutput = makeAction(QStringLiteral("Show Output Window"), Qt::Key_F5);
    m_mouse = makeAction(QStringLiteral("Mouse"), Qt::Key_F6);
    m_mouse->setCheckable(true);
    m_mouse->setChecked(true);
    m_targetPick = makeAction(QStringLiteral("Set Target Window"), Qt::Key_F7);
    m_globalHook = makeAction(QStringLiteral("Set Global Hook"), Qt::Key_F8);
    m_globalHook->setCheckable(true);
    m_borders = makeAction(QStringLiteral("Display Window Borders"));
    m_borders->setCheckable(true);
    m_borders->setChecked(true);
    // F8 belongs to the visible Set Global Hook entry; the hidden font entry keeps it only as
    // its label, so one key never means two things.
    m_outputFont = makeAction(QStringLiteral("Output Window Font"));
    m_exportBitmaps = makeAction(QStringLiteral("Export Keyboards to BMP"));
    m_exit = makeAction(QStringLiteral("Exit"), Qt::Key_F10);
    // Newer than the language tables: it keeps its own caption wherever it stands.
    m_forgetLearntWords = makeAction(QStringLiteral("Forget Learnt Words"));
    m_forgetLearntWords->setProperty(WindowCaptions::kOutsideLanguageTables, true);

    connect(m_about, &QAction::triggered, this, &MainMenu::aboutRequested);
    connect(m_checkForUpdate, &QAction::triggered, this, &MainMenu::checkForUpdateRequested);
    connect(m_showSettings, &QAction::triggered, this, &MainMenu::settingsWindowRequested);
    connect(m_loadProfile, &QAction::triggered, this, &MainMenu::loadProfileRequested);
    connect(m_setCurrent, &QAction::triggered, this, &MainMenu::setCurrentRequested);
    connect(m_loadFromFile, &QAction::triggered, this, &MainMenu::loadFromFileRequested);
    connect(m_saveToFile, &QAction::triggered, this, &MainMenu::saveToFileRequested);
    connect(m_resetToDefault, &QAction::triggered, this, &MainMenu::resetToDefaultRequested);
    connect(m_setLanguageFile, &QAction::triggered, this, &MainMenu::languageFileRequested);
    // The languages share one signal, so a lambda supplies the argument that the action cannot.
    connect(m_setEnglish, &QAction::triggered, this,
            [this] { emit languageRequested(LanguageTable::Language::English); });
    connect(m_setRussian, &QAction::triggered, this,
            [this] { emit languageRequested(LanguageTable::Language::Russian); });
    connect(m_setFrench, &QAction::triggered, this,
            [this] { emit languageRequested(LanguageTable::Language::French); });
    connect(m_dumpCurrentLanguage, &QAction::triggered, this, &MainMenu::languageDumpRequested);
    connect(m_showOutput, &QAction::triggered, this, &MainMenu::outputWindowRequested);
    // This signal and globalHookToggled carry no state: the bool of triggered is dropped, and a
    // receiver reads the new check mark from mouseAction() or globalHookAction().
    connect(m_mouse, &QAction::triggered, this, &MainMenu::mouseSelectionToggled);
    connect(m_targetPick, &QAction::triggered, this, &MainMenu::targetPickRequested);
    connect(m_globalHook, &QAction::triggered, this, &MainMenu::globalHookToggled);
    // QAction has already inverted the check mark when it is triggered.
    connect(m_borders, &QAction::triggered, this, [this] { emit bordersToggled(m_borders->isChecked()); });
    connect(m_outputFont, &QAction::triggered, this, &MainMenu::outputFontRequested);
    connect(m_exportBitmaps, &QAction::triggered, this, &MainMenu::exportBitmapsRequested);
    connect(m_exit, &QAction::triggered, this, &MainMenu::exitRequested);
    connect(m_forgetLearntWords, &QAction::triggered, this, &MainMenu::forgetLearntWordsRequested);
}

void MainMenu::createMenu()
{
    // Hidden entries keep their place (captions are assigned by position); they are stand-ins
    // that trigger the real action, which stays enabled for its shortcut.
    auto hiddenEntry = [](QMenu *menu, QAction *action) {
        // The shortcut is not copied: it stays with the real action. F7, for example, triggers
        // m_targetPick directly although its entry is not shown.
        auto *entry = new QAction(action->text(), menu);
        entry->setCheckable(action->isCheckable());
        entry->setChecked(action->isChecked());
        entry->setVisible(false);
        connect(entry, &QAction::triggered, action, &QAction::trigger);
        connect(action, &QAction::toggled, entry, &QAction::setChecked);
        // The entry's caption comes from the language table; the action it stands for follows.
        connect(entry, &QAction::changed, action, [entry, action] { action->setText(entry->text()); });
        menu->addAction(entry);
    };

    QMenu *menu = m_window.menuBar()->addMenu(QStringLiteral("Menu"));
    menu->addAction(m_about);
    menu->addAction(m_checkForUpdate);
    menu->addSeparator();
    QMenu *start = menu->addMenu(QStringLiteral("Start"));
    for (QAction *action : m_modes)
        start->addAction(action);
    menu->addSeparator();
    QMenu *settingsMenu = menu->addMenu(QStringLiteral("Settings"));
    settingsMenu->addAction(m_showSettings);
    settingsMenu->addAction(m_loadProfile);
    settingsMenu->addAction(m_setCurrent);
    settingsMenu->addAction(m_loadFromFile);
    settingsMenu->addAction(m_saveToFile);
    settingsMenu->addAction(m_resetToDefault);
    QMenu *language = settingsMenu->addMenu(QStringLiteral("Localisation"));
    language->addAction(m_setLanguageFile);
    language->addAction(m_setEnglish);
    hiddenEntry(language, m_setRussian);
    hiddenEntry(language, m_setFrench);
    hiddenEntry(language, m_dumpCurrentLanguage);
    settingsMenu->addAction(m_showOutput);
    settingsMenu->addAction(m_mouse);
    hiddenEntry(settingsMenu, m_targetPick);
    settingsMenu->addAction(m_globalHook);
    hiddenEntry(settingsMenu, m_borders);
    hiddenEntry(settingsMenu, m_outputFont);
    hiddenEntry(settingsMenu, m_exportBitmaps);
    // Last in its menu, so the entries before it keep the positions by which they get their
    // captions.
    settingsMenu->addAction(m_forgetLearntWords);
    menu->addSeparator();
    menu->addAction(m_exit);
}
