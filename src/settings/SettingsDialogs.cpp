/*
 * Asks the user for a setting's value through Qt's ready-made dialogs, each of which returns only
 * when it is closed; a cancelled one gives no value or an empty string.
 */
#include "SettingsDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

std::optional<QColor> DesktopSettingsDialogs::chooseColor(const QColor &initial, QWidget *parent)
{
    // An invalid start (a value that is no colour) opens on black, as the dialog does itself.
    const QColor chosen = QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::black), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QString> DesktopSettingsDialogs::chooseFont(const QString &family, QWidget *parent)
{
    bool confirmed = false;
    // A cancelled dialog still returns a font, so only the flag tells the two cases apart.
    const QFont font = QFontDialog::getFont(&confirmed, QFont(family), parent);
    if (!confirmed)
        return std::nullopt;
    // Only the family is passed on; a chosen size or style is dropped.
    return font.family();
}

QString DesktopSettingsDialogs::chooseFileToOpen(const QString &startName, QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), startName);
}

QString DesktopSettingsDialogs::chooseFileToSave(const QString &startName, QWidget *parent)
{
    // The name may be of a file that does not exist yet; nothing is written here.
    return QFileDialog::getSaveFileName(parent, QString(), startName);
}
