#pragma once
#include <QWidget>

class SettingsStore;

// The settings window: the grid that edits the live settings table, and the dialogs that open
// and save profile files.
class SettingsWindow : public QWidget
{
public:
    explicit SettingsWindow(SettingsStore &store, QWidget *parent = nullptr);

    SettingsStore &store() { return m_store; }

    // The window's open and save dialogs for profile files; empty text when cancelled.
    QString askProfileToOpen();
    QString askProfileToSave();

private:
    SettingsStore &m_store;
};
