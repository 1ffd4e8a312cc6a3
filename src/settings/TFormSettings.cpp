/*
 * A bare top-level window around the settings store it owns, which is built with WriteLog, plus
 * two profile file pickers that hand the chosen path straight back.
 */
#include "TFormSettings.h"

#include "app/log/Log.h"

#include <QFileDialog>

TFormSettings::TFormSettings(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(&WriteLog)
{
    setWindowTitle(QStringLiteral("Settings"));
    resize(700, 600);
}

QString TFormSettings::askProfileToOpen()
{
    // Cancelling gives an empty string, which callers must check.
    return QFileDialog::getOpenFileName(this, QString(), QString(),
                                        QStringLiteral("Profiles (*.ini);;All files (*)"));
}

QString TFormSettings::askProfileToSave()
{
    return QFileDialog::getSaveFileName(this, QString(), QString(),
                                        QStringLiteral("Profiles (*.ini);;All files (*)"));
}
