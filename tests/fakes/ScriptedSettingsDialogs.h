#pragma once
#include "settings/SettingsDialogs.h"

#include <QStringList>

#include <optional>

// Answers the settings window's dialogs as a test scripted them, and records each question:
// the kind of dialog and the value it started from.
class ScriptedSettingsDialogs : public SettingsDialogs
{
public:
    struct Question {
        QString dialog; // "colour", "font", "open", "save"
        QString start;  // the starting value (a colour as RRGGBB, "invalid" for none)
    };
    QList<Question> questions;

    // Answers; nullopt (or an empty path) cancels.
    std::optional<QColor> color;
    std::optional<QString> font;
    QString openPath;
    QString savePath;

    std::optional<QColor> chooseColor(const QColor &initial, QWidget *) override
    {
        questions.append({QStringLiteral("colour"),
                          initial.isValid() ? initial.name().mid(1).toUpper() : QStringLiteral("invalid")});
        return color;
    }
    std::optional<QString> chooseFont(const QString &family, QWidget *) override
    {
        questions.append({QStringLiteral("font"), family});
        return font;
    }
    QString chooseFileToOpen(const QString &startName, QWidget *) override
    {
        questions.append({QStringLiteral("open"), startName});
        return openPath;
    }
    QString chooseFileToSave(const QString &startName, QWidget *) override
    {
        questions.append({QStringLiteral("save"), startName});
        return savePath;
    }
};
