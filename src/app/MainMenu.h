/*
 * Declares the object that stands between the window's menu and the rest of the program. Choices
 * leave it as signals, while the accessors hand out the actions themselves, so other code can read
 * or set their state. Both sides share the same QAction objects, so there is no second copy of a
 * check mark to keep in step here.
 */
#pragma once
#include "localisation/LanguageTable.h"
#include "selection/SelectorMode.h"

#include <QKeySequence>
#include <QObject>

#include <vector>

class QAction;
class QActionGroup;
class QMainWindow;

// The keyboard window's menu and the shortcuts of its entries. Entries the menu hides keep
// their place and their shortcut. Choosing an entry emits the matching signal.
class MainMenu : public QObject
{
    Q_OBJECT
public:
    // Makes the whole menu at once, so the accessors below return real actions as soon as it is
    // done. The window becomes the parent and deletes this object.
    explicit MainMenu(QMainWindow &window);

    // The check marks the rest of the program reads and sets.
    QAction *modeAction(SelectorMode mode) const;
    QAction *mouseAction() const { return m_mouse; }
    QAction *globalHookAction() const { return m_globalHook; }
    QAction *bordersAction() const { return m_borders; }
    QAction *targetPickAction() const { return m_targetPick; }
    QAction *outputFontAction() const { return m_outputFont; }
    QAction *exportBitmapsAction() const { return m_exportBitmaps; }
    QAction *forgetLearntWordsAction() const { return m_forgetLearntWords; }

signals:
    // Emitted when an entry is triggered, not when its check mark is set by code.
    void modeChosen(SelectorMode mode);
    void aboutRequested();
    void checkForUpdateRequested();
    void settingsWindowRequested();
    void loadProfileRequested();
    void setCurrentRequested();
    void loadFromFileRequested();
    void saveToFileRequested();
    void resetToDefaultRequested();
    void languageFileRequested();
    void languageRequested(LanguageTable::Language language);
    void languageDumpRequested();
    void outputWindowRequested();
    void mouseSelectionToggled();
    void targetPickRequested();
    void globalHookToggled();
    // Carries the new check mark: true when the borders are now switched on.
    void bordersToggled(bool borders);
    void outputFontRequested();
    void exportBitmapsRequested();
    void forgetLearntWordsRequested();
    void exitRequested();

private:
    QAction *makeAction(const QString &caption, const QKeySequence &shortcut = {});
    void createActions();
    void createMenu();

    // Outlives this object when the window deletes it as its child.
    QMainWindow &m_window;
    QActionGroup *m_modeGroup = nullptr;
    std::vector<QAction *> m_modes; // in the order of selectorModes()
    // The actions belong to the window; these pointers only refer to them.
    QAction *m_about = nullptr;
    QAction *m_checkForUpdate = nullptr;
    QAction *m_showSettings = nullptr;
    QAction *m_loadProfile = nullptr;
    QAction *m_setCurrent = nullptr;
    QAction *m_loadFromFile = nullptr;
    QAction *m_saveToFile = nullptr;
    QAction *m_resetToDefault = nullptr;
    QAction *m_setLanguageFile = nullptr;
    QAction *m_setEnglish = nullptr;
    QAction *m_setRussian = nullptr;
    QAction *m_setFrench = nullptr;
    QAction *m_dumpCurrentLanguage = nullptr;
    QAction *m_showOutput = nullptr;
    QAction *m_mouse = nullptr;
    QAction *m_targetPick = nullptr;
    QAction *m_globalHook = nullptr;
    QAction *m_borders = nullptr;
    QAction *m_outputFont = nullptr;
    QAction *m_exportBitmaps = nullptr;
    QAction *m_forgetLearntWords = nullptr;
    QAction *m_exit = nullptr;
};
