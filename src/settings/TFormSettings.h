#pragma once
#include "SettingsStore.h"

#include <QWidget>

// The settings window. It owns the live settings table; the grid that edits it is built on
// top of this store.
class TFormSettings : public QWidget
{
public:
    explicit TFormSettings(QWidget *parent = nullptr);

    SettingsStore &store() { return m_store; }

    // The window's open and save dialogs for profile files; empty text when cancelled.
    QString askProfileToOpen();
    QString askProfileToSave();

private:
    SettingsStore m_store;
};
