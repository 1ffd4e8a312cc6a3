#pragma once
// The dialogs the settings window asks for a value or a file. The window takes them through
// this interface so that tests can answer in place of a person.
#include <QColor>
#include <QString>

#include <optional>

class QWidget;

class SettingsDialogs
{
public:
    virtual ~SettingsDialogs() = default;

    // Each returns nothing (or the empty text) when the person cancels.
    virtual std::optional<QColor> chooseColor(const QColor &initial, QWidget *parent) = 0;
    virtual std::optional<QString> chooseFont(const QString &family, QWidget *parent) = 0;
    virtual QString chooseFileToOpen(const QString &startName, QWidget *parent) = 0;
    virtual QString chooseFileToSave(const QString &startName, QWidget *parent) = 0;
};

// The desktop's own colour, font and file dialogs.
class DesktopSettingsDialogs : public SettingsDialogs
{
public:
    std::optional<QColor> chooseColor(const QColor &initial, QWidget *parent) override;
    std::optional<QString> chooseFont(const QString &family, QWidget *parent) override;
    QString chooseFileToOpen(const QString &startName, QWidget *parent) override;
    QString chooseFileToSave(const QString &startName, QWidget *parent) override;
};
