#pragma once
#include "Captions.h"
#include "LangMessage.h"
#include "LanguageTable.h"

#include "core/BuildInfo.h"

#include <QString>
#include <QStringList>

#include <functional>

class SettingsStore;

// The interface language in use: the table chosen by the language setting (a built-in table,
// or a language file of exactly 313 lines), applied to the captions of the keyboard window and
// the settings window, to the setting comments, and to the messages.
class Localisation
{
public:
    using Language = LanguageTable::Language;

    // Where the table's blocks go; any of them may be left unset.
    struct Targets {
        std::function<CaptionSlots()> keyboardWindow;         // block 1
        std::function<CaptionSlots()> settingsWindow;         // block 2
        std::function<void(const QStringList &)> setComments; // block 3
        std::function<QStringList()> commentColumn;           // the comments as the settings grid shows them
        std::function<void(const QString &)> setValuesHeader; // the settings grid's value column title
    };

    // homePage follows the product name in the keyboard window's caption (none when empty).
    explicit Localisation(SettingsStore &settings, QString homePage = BuildInfo::homePage());

    void setTargets(Targets targets) { m_targets = std::move(targets); }

    // Makes the file at path the table in use, or builtIn when there is no such file or it has
    // not exactly the built-in tables' number of lines, and applies every block. True when a
    // file existed at path.
    bool LoadLanguage(const QString &path, const QStringList &builtIn);
    // The language the settings name: "Eng", "Rus" or "Fre" (exactly so; a file of the
    // language's name overrides its built-in table), or else the path of a language file.
    void ApplyLanguageSetting();

    // The menu's language entries: apply a built-in language (or its override file) and keep
    // it in the settings.
    void setLanguage(Language language);
    // Applies the language file the user chose; the settings name it only when it existed.
    // An empty path (a cancelled dialog) changes nothing.
    void setLanguageFile(const QString &path);
    // The captions and comments now shown, as a language table without its message block.
    QStringList currentLanguageDump() const;
    // Writes that dump to filePath; false when it cannot be written.
    bool dumpCurrentLanguage(const QString &filePath) const;

    const QStringList &table() const { return m_table; }
    const QStringList &comments() const { return m_comments; }
    const QStringList &messages() const { return m_messages; }
    // Message n (from 1) of the table in use; empty when the table has no such message.
    QString message(int n) const;

    // The value column's title in the language of a table: the tables have no line for it, so
    // it follows the language whose comment title the table carries (English otherwise).
    static QString valuesHeaderOf(const QStringList &table);

    static QString fileNameOf(Language language); // "LanguageEng.lng" …
    static QString settingOf(Language language);  // "Eng" …

private:
    SettingsStore &m_settings;
    QString m_homePage;
    Targets m_targets;
    QStringList m_table;
    QStringList m_comments;
    QStringList m_messages;
};
