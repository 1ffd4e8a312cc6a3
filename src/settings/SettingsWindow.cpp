#include "SettingsWindow.h"

#include <QFileDialog>

SettingsWindow::SettingsWindow(SettingsStore &store, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(store)
{
    setWindowTitle(QStringLiteral("Settings"));
    resize(700, 600);
}

QString SettingsWindow::askProfileToOpen()
{
    return QFileDialog::getOpenFileName(this, QString(), QString(),
                                        QStringLiteral("Profiles (*.ini);;All files (*)"));
}

QString SettingsWindow::askProfileToSave()
{
    return QFileDialog::getSaveFileName(this, QString(), QString(),
                                        QStringLiteral("Profiles (*.ini);;All files (*)"));
}
