// The keyboard window's actions and main menu.
#include "TfmKeyboard.h"

#include "actions/TfmMemo.h"
#include "keyboard/TfmMainIcon.h"
#include "prediction/TfmSuggestion.h"
#include "selection/TfmBar.h"
#include "settings/SettingsStore.h"
#include "settings/TFormSettings.h"
#include "app/log/Log.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

// Creates an action owned by this window, so a menu that lists it later only refers to it. The
// caller still makes it checkable and connects it where that is needed.
QAction *TfmKeyboard::makeAction(const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setShortcut(shortcut);
    // Added to the window so that shortcuts work also for entries the menu does not show.
    addAction(action);
    return action;
}

// Builds the actions with their captions, shortcuts and first check marks, then connects the
// handlers. It must run before createMenu, which places these actions and copies the state of
// some, and before modeAction, which reads the mode group.
void TfmKeyboard::createActions()
{
    acAbout = makeAction(QStringLiteral("About"), Qt::Key_F1);
    MenuItem34 = makeAction(QStringLiteral("Check for Update"));

    m_modeGroup = new QActionGroup(this);
    // Checking one mode clears the mark of the mode chosen before it.
    m_modeGroup->setExclusive(true);
    auto mode = [this](const QString &caption) {
        QAction *action = makeAction(caption);
        action->setCheckable(true);
        m_modeGroup->addAction(action);
        return action;
    };
    // The order of these ten calls is the order of the group, and modeAction finds a mode by that
    // position. A mode added, removed or moved here needs the same change in the code table and
    // the loop bound there.
    acActivatemode0 = mode(QStringLiteral("Mode 0  - (Manual Click)"));
    acActivateMode0a = mode(QStringLiteral("Mode 0A - (Manual Hold Straight)"));
    acActivateMode0b = mode(QStringLiteral("Mode 0B - (Manual Hold Shifted)"));
    acActivatemode1 = mode(QStringLiteral("Mode 1  - (Scanning Row/Cell)"));
    acActivatemode1b = mode(QStringLiteral("Mode 1B - (Scanning Column/Cell)"));
    acActivatemode2 = mode(QStringLiteral("Mode 2  - (Scanning List Horizontal)"));
    acActivatemode2b = mode(QStringLiteral("Mode 2B - (Scanning List Vertical)"));
    acActivateMode3a = mode(QStringLiteral("Mode 3  - (Select Half)"));
    acActivateMode4 = mode(QStringLiteral("Mode 4  - (Gaze Arrows)"));
    acActivateMode5 = mode(QStringLiteral("Mode 5  - (Gaze Mouse)"));
    acActivatemode0->setChecked(true);

    acShowSettingsForm = makeAction(QStringLiteral("Show Settings Window"), Qt::Key_F3);
    acLoadProfile = makeAction(QStringLiteral("Load Profile"), Qt::Key_F4);
    acRepaint = makeAction(QStringLiteral("Set Current"));
    acLoadConfig = makeAction(QStringLiteral("Load from File"));
    acSaveconfig = makeAction(QStringLiteral("Save to File"));
    acResetToDefault = makeAction(QStringLiteral("Reset to Default"));
    acSetLanguageFile = makeAction(QStringLiteral("Set Language File"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    acSetEnglish = makeAction(QStringLiteral("Set English"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    acSetRussian = makeAction(QStringLiteral("Set Russian"));
    acSetFrench = makeAction(QStringLiteral("Set French"));
    acDumpCurrentLanguage = makeAction(QStringLiteral("Dump Current Language"));
    acShowOutputForm = makeAction(QStringLiteral("Show Output Window"), Qt::Key_F5);
    acMouse = makeAction(QStringLiteral("Mouse"), Qt::Key_F6);
    acMouse->setCheckable(true);
    acSetReceiver = makeAction(QStringLiteral("Set Target Window"), Qt::Key_F7);
    MenuItem38 = makeAction(QStringLiteral("Set Global Hook"), Qt::Key_F8);
    MenuItem38->setCheckable(true);
    acDisplayFormBorders = makeAction(QStringLiteral("Display Window Borders"));
    acDisplayFormBorders->setCheckable(true);
    acDisplayFormBorders->setChecked(true);
    // F8 belongs to the visible Set Global Hook entry; the hidden font entry keeps it only as
    // its label, so one key never means two things.
    acShowFontDialog = makeAction(QStringLiteral("Output Window Font"));
    acSaveBMP = makeAction(QStringLiteral("Export Keyboards to BMP"));
    acExit = makeAction(QStringLiteral("Exit"), Qt::Key_F10);

    // The handlers listen to triggered, which a click, a shortcut or trigger() sends but
    // setChecked does not. Code can therefore change a check mark without running the handler.
    connect(acRepaint, &QAction::triggered, this, &TfmKeyboard::acRepaintExecute);
    connect(acLoadConfig, &QAction::triggered, this, &TfmKeyboard::acLoadConfigExecute);
    connect(acSaveconfig, &QAction::triggered, this, &TfmKeyboard::acSaveconfigExecute);
    connect(acLoadProfile, &QAction::triggered, this, &TfmKeyboard::acLoadProfileExecute);
    connect(acResetToDefault, &QAction::triggered, this, &TfmKeyboard::acResetToDefaultExecute);
    connect(acDisplayFormBorders, &QAction::triggered, this, &TfmKeyboard::acDisplayFormBordersExecute);
    connect(acShowSettingsForm, &QAction::triggered, this, &TfmKeyboard::acShowSettingsFormExecute);
    connect(acShowOutputForm, &QAction::triggered, this, &TfmKeyboard::acShowOutputFormExecute);
    connect(acMouse, &QAction::triggered, this, &TfmKeyboard::acMouseExecute);
    connect(acExit, &QAction::triggered, this, &TfmKeyboard::acExitExecute);
    connect(acShowFontDialog, &QAction::triggered, this, &TfmKeyboard::acShowFontDialogExecute);
}

// Builds the menu tree from the actions made in createActions. Because captions go by position,
// adding, removing or reordering an entry shifts the ones after it in the same menu.
void TfmKeyboard::createMenu()
{
    // Hidden entries keep their place (captions are assigned by position); they are stand-ins
    // that trigger the real action, which stays enabled for its shortcut.
    auto hiddenEntry = [this](QMenu *menu, QAction *action) {
        auto *entry = new QAction(action->text(), menu);
        entry->setCheckable(action->isCheckable());
        entry->setChecked(action->isChecked());
        entry->setVisible(false);
        connect(entry, &QAction::triggered, action, &QAction::trigger);
        connect(action, &QAction::toggled, entry, &QAction::setChecked);
        menu->addAction(entry);
    };

    QMenu *menu = menuBar()->addMenu(QStringLiteral("Menu"));
    menu->addAction(acAbout);
    menu->addAction(MenuItem34);
    menu->addSeparator();
    QMenu *start = menu->addMenu(QStringLiteral("Start"));
    // The group returns its actions in the order they were added, so the submenu runs from Mode 0
    // to Mode 5.
    for (QAction *action : m_modeGroup->actions())
        start->addAction(action);
    menu->addSeparator();
    QMenu *settingsMenu = menu->addMenu(QStringLiteral("Settings"));
    settingsMenu->addAction(acShowSettingsForm);
    settingsMenu->addAction(acLoadProfile);
    settingsMenu->addAction(acRepaint);
    settingsMenu->addAction(acLoadConfig);
    settingsMenu->addAction(acSaveconfig);
    settingsMenu->addAction(acResetToDefault);
    QMenu *language = settingsMenu->addMenu(QStringLiteral("Localisation"));
    language->addAction(acSetLanguageFile);
    language->addAction(acSetEnglish);
    hiddenEntry(language, acSetRussian);
    hiddenEntry(language, acSetFrench);
    hiddenEntry(language, acDumpCurrentLanguage);
    settingsMenu->addAction(acShowOutputForm);
    settingsMenu->addAction(acMouse);
    hiddenEntry(settingsMenu, acSetReceiver);
    settingsMenu->addAction(MenuItem38);
    hiddenEntry(settingsMenu, acDisplayFormBorders);
    hiddenEntry(settingsMenu, acShowFontDialog);
    hiddenEntry(settingsMenu, acSaveBMP);
    menu->addSeparator();
    menu->addAction(acExit);
}

// Translates a mode code into its action by index: "1B" is at index 4, which is acActivatemode1b
// in the group. The comparison is case-sensitive, so "1b" gives nullptr like an unknown code, and
// callers must expect that.
QAction *TfmKeyboard::modeAction(const QString &code) const
{
    static const char *const codes[] = {"0", "0A", "0B", "1", "1B", "2", "2B", "3", "4", "5"};
    const QList<QAction *> actions = m_modeGroup->actions();
    for (int i = 0; i < 10; ++i)
        if (code == QLatin1String(codes[i]))
            return actions[i];
    return nullptr;
}

// Loads the settings from a file the user picks. It does not repaint the keyboard itself;
// acLoadProfileExecute adds that step.
void TfmKeyboard::acLoadConfigExecute()
{
    const QString path = FormSettings->askProfileToOpen();
    // An empty path means nothing was chosen, so the profile name and the settings stay as they
    // are.
    if (path.isEmpty())
        return;
    ProfileFileName = path;
    WriteLog(path);
    settings().LoadProfileFile(path);
}

// Writes the settings to the chosen file but leaves ProfileFileName alone, so saving a copy does
// not switch the profile.
void TfmKeyboard::acSaveconfigExecute()
{
    const QString path = FormSettings->askProfileToSave();
    if (!path.isEmpty())
        settings().SaveProfileFile(path);
}

void TfmKeyboard::acLoadProfileExecute()
{
    acLoadConfigExecute();
    acRepaintExecute(); // also after a cancelled dialog: the keyboard is always consistent
}

// ProfileFileName is not touched here, so it goes on naming the profile used before the reset. The
// repaint comes after the load so that it works from the new settings.
void TfmKeyboard::acResetToDefaultExecute()
{
    settings().LoadProfileFile(QStringLiteral("reset_to_default_if_file_not_found"));
    acRepaintExecute();
}

void TfmKeyboard::acDisplayFormBordersExecute()
{
    // The Mouse mark is read before the borders change and put back at the end, so it comes
    // through unchanged.
    const bool mouse = acMouse->isChecked();
    // QAction has already inverted the check mark when it was triggered.
    const bool borders = acDisplayFormBorders->isChecked();
    settings().SetParamInt(22, borders ? 1 : 0);
    applyWindowBorders(borders);
    // This sends no triggered signal, so acMouseExecute does not run and cause another repaint.
    acMouse->setChecked(mouse);
}

// Gives the keyboard window and its four companion windows the same border state; the settings
// window is not in the list.
void TfmKeyboard::applyWindowBorders(bool borders)
{
    const QList<QWidget *> windows = {this, fmMemo, fmMainIcon, fmSuggestion, fmBar};
    for (QWidget *window : windows) {
        // Skips a window already in the wanted state: with borders false, a frameless window
        // compares true with true. This avoids hiding and showing it for nothing.
        if (window->windowFlags().testFlag(Qt::FramelessWindowHint) == !borders)
            continue;
        // Qt hides a window when its flags change, so the visibility is read first. Only windows
        // that were visible are shown again, and hidden ones stay hidden.
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::FramelessWindowHint, !borders);
        if (visible)
            window->show();
    }
}

// show() alone may leave an already open window behind others, so it is also raised and given the
// focus.
void TfmKeyboard::acShowSettingsFormExecute()
{
    FormSettings->show();
    FormSettings->raise();
    FormSettings->activateWindow();
}

// Raises the output window but, unlike the settings window, does not call activateWindow for it.
void TfmKeyboard::acShowOutputFormExecute()
{
    fmMemo->show();
    fmMemo->raise();
}

// Runs after the action has flipped its check mark, so the repaint already sees the new state.
void TfmKeyboard::acMouseExecute()
{
    RepaintKeyboard(false);
}

// Leaves through close(), so the window receives a close event just as when the user closes it by
// hand.
void TfmKeyboard::acExitExecute()
{
    close();
}
