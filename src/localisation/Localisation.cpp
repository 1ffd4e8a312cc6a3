/*
 * Keeps the interface language in use and pushes it to the windows. Each way of choosing a
 * language ends in LoadLanguage, which settles on a file's lines or a built-in table and hands the
 * blocks to whichever targets are set. The messages also go to a list outside the object, so
 * LangMessage works without a Localisation at hand. The dump runs the other way and gathers the
 * captions back from the same targets. Targets have to be set before a language is loaded, because
 * setting them applies nothing.
 */
#include "Localisation.h"

#include "core/BuildInfo.h"
#include "core/Log.h"
#include "core/SafeFile.h"
#include "settings/SettingsStore.h"

#include <QFile>

namespace {
// The list is built from the English table on first use, so a message can be asked for before any
// language is loaded. The whole process shares it: the Localisation that loaded a table last
// decides its contents.
QStringList &lastMessages()
{
    static QStringList messages =
        LanguageTable::LanguageBlock(LanguageTable::builtIn(LanguageTable::Language::English), LanguageTable::Messages);
    return messages;
}

QString messageOf(const QStringList &messages, int n)
{
    // Message 1 is element 0; zero, negative numbers and numbers past the end give an empty
    // string.
    return n >= 1 && n <= messages.size() ? messages[n - 1] : QString();
}
} // namespace

QString LangMessage(int n)
{
    return messageOf(lastMessages(), n);
}

// The blocks are cut from m_table, which the class declares ahead of m_comments and m_messages and
// which is therefore initialised first. Declaring it after them would make these initialisers read
// a list not yet built.
Localisation::Localisation(SettingsStore &settings, QString homePage)
    : m_settings(settings)
    , m_homePage(std::move(homePage))
    , m_table(LanguageTable::builtIn(Language::English))
    , m_comments(LanguageTable::LanguageBlock(m_table, LanguageTable::SettingComments))
    , m_messages(LanguageTable::LanguageBlock(m_table, LanguageTable::Messages))
{}

QString Localisation::fileNameOf(Language language)
{
    return QStringLiteral("Language") + settingOf(language) + QStringLiteral(".lng");
}

QString Localisation::settingOf(Language language)
{
    switch (language) {
    case Language::Russian: return QStringLiteral("Rus");
    case Language::French: return QStringLiteral("Fre");
    case Language::English: break;
    }
    return QStringLiteral("Eng");
}

bool Localisation::LoadLanguage(const QString &path, const QStringList &builtIn)
{
    bool existed = false;
    QString error;
    QStringList lines = LanguageTable::readLines(path, &existed, &error);
    // An absent file is passed over in silence, since the built-in languages are looked up as
    // files too.
    if (existed && !error.isEmpty())
        WriteLog(QStringLiteral("Cannot read the language file ") + shortenedFileName(path) + QStringLiteral(" (")
                 + error + QStringLiteral("): the built-in table is used"));
    // A file is taken by its line count alone: any other count means the built-in table.
    if (lines.size() != LanguageTable::builtIn(Language::English).size())
        lines = builtIn;
    m_table = lines;

    if (m_targets.keyboardWindow) {
        // This is a copy, so changing the first caption leaves m_table as it was loaded.
        QStringList captions = LanguageTable::LanguageBlock(m_table, LanguageTable::KeyboardCaptions);
        // The tables carry the bare product name: a build that names a home page adds it.
        if (!captions.isEmpty() && captions.front() == QLatin1String("Clavimo"))
            captions.front() = BuildInfo::keyboardCaption(m_homePage);
        ApplyCaptions(m_targets.keyboardWindow(), captions);
    }
    if (m_targets.settingsWindow)
        ApplyCaptions(m_targets.settingsWindow(),
                      LanguageTable::LanguageBlock(m_table, LanguageTable::SettingsCaptions));
    m_comments = LanguageTable::LanguageBlock(m_table, LanguageTable::SettingComments);
    m_messages = LanguageTable::LanguageBlock(m_table, LanguageTable::Messages);
    lastMessages() = m_messages;
    if (m_targets.setComments)
        m_targets.setComments(m_comments);
    if (m_targets.setValuesHeader)
        m_targets.setValuesHeader(valuesHeaderOf(m_table));
    // Tells only that a file was there, not that its lines were used: a file with another line
    // count gives true as well, with the built-in table applied.
    return existed;
}

QString Localisation::valuesHeaderOf(const QStringList &table)
{
    // The first line of the comment block serves as the mark of the language. value(0) gives an
    // empty string when the table has no such block, where indexing would read past the end.
    const QString commentTitle = LanguageTable::LanguageBlock(table, LanguageTable::SettingComments).value(0);
    const auto commentTitleOf = [](Language language) {
        return LanguageTable::LanguageBlock(LanguageTable::builtIn(language), LanguageTable::SettingComments).value(0);
    };
    if (commentTitle == commentTitleOf(Language::French))
        return QStringLiteral("VALEURS");
    if (commentTitle == commentTitleOf(Language::Russian))
        return QStringLiteral("ЗНАЧЕНИЯ");
    return QStringLiteral("VALUES");
}

void Localisation::ApplyLanguageSetting()
{
    // With "Fre", LanguageFre.lng is tried in the current directory and the built-in French table
    // stands in for it. The comparison is exact, so "fre" would be taken as a path, with English
    // to fall back on.
    const QString setting = m_settings.GetParamStr(Setting::Language);
    for (Language language : {Language::English, Language::Russian, Language::French}) {
        if (setting == settingOf(language)) {
            LoadLanguage(fileNameOf(language), LanguageTable::builtIn(language));
            return;
        }
    }
    LoadLanguage(setting, LanguageTable::builtIn(Language::English));
}

void Localisation::setLanguage(Language language)
{
    LoadLanguage(fileNameOf(language), LanguageTable::builtIn(language));
    // Stored whatever LoadLanguage returned, as the built-in table serves when there is no file.
    m_settings.SetParamStr(Setting::Language, settingOf(language));
}

void Localisation::setLanguageFile(const QString &path)
{
    if (path.isEmpty())
        return;
    if (LoadLanguage(path, LanguageTable::builtIn(Language::English)))
        m_settings.SetParamStr(Setting::Language, path);
}

QStringList Localisation::currentLanguageDump() const
{
    QStringList dump;
    // Each block opens with its separator even when its target is unset, so the later blocks keep
    // their numbers when the dump is read as a table.
    dump.append(LanguageTable::kBlockSeparator);
    if (m_targets.keyboardWindow)
        CollectCaptions(m_targets.keyboardWindow(), dump);
    dump.append(LanguageTable::kBlockSeparator);
    if (m_targets.settingsWindow)
        CollectCaptions(m_targets.settingsWindow(), dump);
    dump.append(LanguageTable::kBlockSeparator);
    // The comment block keeps the language files' length: lines newer than the tables (shown
    // with their English comment) are not part of a language file.
    dump.append(m_targets.commentColumn ? m_targets.commentColumn().mid(0, m_comments.size()) : m_comments);
    dump.append(LanguageTable::kBlockSeparator);
    return dump;
}

bool Localisation::dumpCurrentLanguage(const QString &filePath) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = LanguageTable::toFileText(currentLanguageDump());
    return file.write(bytes) == bytes.size();
}

QString Localisation::message(int n) const
{
    return messageOf(m_messages, n);
}
