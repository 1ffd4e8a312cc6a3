#pragma once
#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QMenu;
class SettingsDialogs;
class SettingsGridView;
class SettingsStore;
class SettingsTableModel;

// The settings window: the grid that edits the live settings table line by line (typed, or
// through the line's colour, font or file dialog), and its Action menu that loads, saves and
// resets the table. Closing it only hides it (it is never deleted on close, and accepting the
// close lets the program quit while it is open); the keyboard keeps working while it is open.
class SettingsWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit SettingsWindow(SettingsStore &store, QWidget *parent = nullptr);
    ~SettingsWindow() override;

    SettingsStore &store() { return m_store; }
    SettingsGridView *grid() const { return m_grid; }
    SettingsTableModel *tableModel() const { return m_model; }
    QMenu *actionMenu() const { return m_actionMenu; }

    // The dialogs the window asks; tests put their own in place of the desktop's.
    void setDialogs(SettingsDialogs *dialogs);
    SettingsDialogs &dialogs() const { return *m_dialogs; }

    // The comment column in the current language. Lines whose comment is empty are not shown
    // (their values are loaded, read and saved all the same).
    void setComments(const QStringList &comments);
    // The comment column as it stands, one text per line, hidden lines included.
    QStringList commentColumn() const;

    // Runs the line's dialog on its value; the confirmed choice is the live value at once.
    void editWithDialog(int line);

    // The window's open and save dialogs for profile files, starting from the name chosen last;
    // empty text when cancelled.
    QString askProfileToOpen();
    QString askProfileToSave();

signals:
    void loadProfileRequested();
    void setCurrentRequested();
    void resetToDefaultRequested();
    // The window was closed or hidden: the focus belongs to the keyboard again.
    void hidden();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createMenu();
    void tableReplaced();
    // Lays the table out in the grid, the first time the window shows.
    void attachTable();
    void updateHiddenRows();
    void loadFromFile();
    void saveToFile();

    SettingsStore &m_store;
    std::unique_ptr<SettingsDialogs> m_desktopDialogs;
    SettingsDialogs *m_dialogs = nullptr;
    SettingsTableModel *m_model = nullptr;
    SettingsGridView *m_grid = nullptr;
    QMenu *m_actionMenu = nullptr;
    // Each file dialog starts with the name it was last given or gave.
    QString m_openName;
    QString m_saveName;
};
