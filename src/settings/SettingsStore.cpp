/*
 * Keeps the settings as a list of text lines and resolves them at reading: aliases are followed,
 * and blank or unusable values are replaced by defaults in the table itself. Changes to one line
 * pass through setValue, which tells the listeners its number; replacing the whole table tells
 * them -1. A second list, m_saved, holds the table last exchanged with a profile. Loading fills
 * m_saved first and then copies it to the live table, while saving copies the other way before
 * writing.
 */
#include "SettingsStore.h"

#include "IniFile.h"
#include "SettingsDefaults.h"

#include "core/SafeFile.h"

#include <QFileInfo>

const QString SettingsStore::kSectionName = QStringLiteral("TApplication.FormSettings.settings1_Lines");

namespace {
const QString kAliasPrefix = QStringLiteral("GOTO#");
// A profile claiming more lines than this is treated as damaged rather than allocated.
constexpr int kMaxProfileLines = 100000;
// Beyond this many lines, empty lines at the end of a profile's table are dropped.
constexpr int kLargestSensibleTable = 1000;
} // namespace

SettingsStore::SettingsStore(LogFunction log)
    : m_log(std::move(log))
{
    loadDefaults();
    // Gives a load something to fall back on when the first profile has no usable Count.
    m_saved = m_values;
}

void SettingsStore::log(const QString &text) const
{
    if (m_log)
        m_log(text);
}

void SettingsStore::loadDefaults()
{
    m_values.clear();
    for (const auto &line : SettingsDefaults::table())
        m_values.append(QString::fromUtf8(line.defaultValue));
    notifyChanged(-1);
}

// Ids count up from 1 and are not reused, so a late removal with an old id cannot hit another
// listener.
int SettingsStore::addChangeListener(ChangeListener listener)
{
    m_listeners.emplace_back(m_nextListenerId, std::move(listener));
    return m_nextListenerId++;
}

void SettingsStore::removeChangeListener(int id)
{
    std::erase_if(m_listeners, [id](const auto &entry) { return entry.first == id; });
}

void SettingsStore::notifyChanged(int line)
{
    // A copy: a listener may add or remove listeners while it is told.
    const auto listeners = m_listeners;
    for (const auto &entry : listeners)
        entry.second(line);
}

// The line must be inside the table: the callers check it. An equal value is not announced, so a
// listener writing back what it was told causes no endless round.
void SettingsStore::setValue(int line, const QString &value)
{
    if (m_values[line] == value)
        return;
    m_values[line] = value;
    notifyChanged(line);
}

QString SettingsStore::defaultValue(int line) const
{
    if (line < 0 || line >= SettingsDefaults::kLineCount)
        return {};
    return QString::fromUtf8(SettingsDefaults::table()[size_t(line)].defaultValue);
}

QString SettingsStore::rawValue(int line) const
{
    return (line >= 0 && line < m_values.size()) ? m_values[line] : QString();
}

// Control characters and tabs count as blank along with spaces, and so does the empty text.
bool SettingsStore::isBlank(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 32)
            return false;
    return true;
}

// On failure *value stays untouched; value may be null when just the check is wanted. Spaces are
// refused, so " 12" is no number.
bool SettingsStore::parseDecimal(const QString &text, int *value)
{
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        i = 1;
    }
    if (i >= text.size())
        return false;
    qint64 result = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        result = result * 10 + (c.unicode() - '0');
        // The limit is one above the largest int, so that "-2147483648" gets through; without the
        // minus sign the check after the loop refuses it. Stopping here also keeps the 64-bit sum
        // from overflowing.
        if (result > qint64(2147483648LL))
            return false;
    }
    if (negative)
        result = -result;
    if (result > 2147483647LL || result < -2147483648LL)
        return false;
    if (value)
        *value = int(result);
    return true;
}

// "GOTO#12" gives 12, while "GOTO#x" and a bare "GOTO#" give -1, which the readers then treat as a
// line outside the table.
int SettingsStore::aliasTarget(const QString &value) const
{
    if (!value.startsWith(kAliasPrefix))
        return -2;
    int n = -1;
    if (!parseDecimal(value.mid(kAliasPrefix.size(), 15), &n))
        n = -1;
    return n;
}

QString SettingsStore::GetParamStr(int line)
{
    // Follow aliases iteratively; a chain longer than the table must be a cycle.
    const int start = line;
    for (int steps = 0; steps <= m_values.size(); ++steps) {
        if (line < 0 || line >= m_values.size())
            return {};
        // Reading can change the table: a blank built-in line takes its default for good, and
        // listeners hear of it. The default may itself be an alias, so it is checked below like
        // any other value.
        if (isBlank(m_values[line]) && line < SettingsDefaults::kLineCount)
            setValue(line, defaultValue(line));
        const QString value = m_values[line];
        const int target = aliasTarget(value);
        // An alias to its own line ends the chain and comes back as its raw text.
        if (target == -2 || target == line)
            return value;
        line = target;
    }
    log(QStringLiteral("Alias cycle at parameter ") + QString::number(start));
    return {};
}

int SettingsStore::GetParamInt(int line)
{
    const int start = line;
    for (int steps = 0; steps <= m_values.size(); ++steps) {
        if (line < 0 || line >= m_values.size())
            return 0;
        int result = 0;
        const QString value = m_values[line];
        if (parseDecimal(value, &result))
            return result;
        const int target = aliasTarget(value);
        if (target == line)
            return 0;
        if (target != -2) {
            line = target;
            continue;
        }
        const QString fallback = defaultValue(line);
        setValue(line, fallback);
        if (parseDecimal(fallback, &result)) {
            log(QStringLiteral("Loaded default value for parameter ") + QString::number(line));
            return result;
        }
        log(QStringLiteral("Default value error for parameter ") + QString::number(line));
        return 0;
    }
    log(QStringLiteral("Alias cycle at parameter ") + QString::number(start));
    return 0;
}

// Writes the line itself even when it holds an alias, which is thereby replaced; the target keeps
// its value. Lines outside the table are ignored, so the table cannot grow here.
void SettingsStore::SetParamStr(int line, const QString &value)
{
    if (line < 0 || line >= m_values.size() || m_values[line] == value)
        return;
    setValue(line, value);
}

void SettingsStore::SetParamInt(int line, int value)
{
    SetParamStr(line, QString::number(value));
}

bool SettingsStore::LoadProfileFile(const QString &path)
{
    // Held until the function returns, so the listeners and both callbacks run while isApplying is
    // true.
    const ApplyingScope applying(*this);
    if (beforeLoad)
        beforeLoad();

    const bool fileExists = QFileInfo::exists(path);
    if (fileExists) {
        IniFile ini;
        QString error;
        if (ini.load(path, &error)) {
            const QHash<QString, QString> items = ini.values(kSectionName);
            int count = 0;
            const auto countText = items.constFind(QStringLiteral("count"));
            if (countText != items.cend() && parseDecimal(countText->trimmed(), &count) && count > 0
                && count <= kMaxProfileLines) {
                QStringList lines;
                lines.reserve(count);
                // A missing item becomes an empty line, so later items keep their numbers. A blank
                // built-in line gets its default when it is first read.
                for (int i = 0; i < count; ++i)
                    lines.append(items.value(QStringLiteral("item") + QString::number(i)));
                dropEmptyTail(lines);
                m_saved = lines;
            }
        } else {
            // The table stays as it is: an unreadable file is no reason to forget the settings.
            log(QStringLiteral("Cannot read profile ") + shortenedFileName(path) + QStringLiteral(" (") + error
                + QLatin1Char(')'));
        }
    } else {
        loadDefaults();
        m_saved = m_values;
    }
    m_values = m_saved;
    notifyChanged(-1);

    // Comes after the table is replaced, or the load would overwrite it, and before afterLoad, so
    // that the callback sees the final table.
    if (installationId)
        SetParamStr(Setting::InstallationId, installationId());
    if (afterLoad)
        afterLoad();
    log(fileExists ? shortenedFileName(path) : QStringLiteral("Load default settings"));
    return fileExists;
}

void SettingsStore::dropEmptyTail(QStringList &lines) const
{
    // A huge Count with nothing behind it would be written back as that many empty items at
    // every close; a table that large is damaged, and its empty end carries nothing.
    if (lines.size() <= kLargestSensibleTable)
        return;
    const qsizetype claimed = lines.size();
    qsizetype keep = lines.size();
    // With a Count of 50000 and the last text in item 1499, 1500 lines stay. Empty lines in
    // between are kept, and the built-in lines are never cut off.
    while (keep > SettingsDefaults::kLineCount && lines[keep - 1].isEmpty())
        --keep;
    if (keep == claimed)
        return;
    lines.resize(keep);
    log(QStringLiteral("Profile Count %1 reduced to %2: the lines after it are empty").arg(claimed).arg(keep));
}

bool SettingsStore::SaveProfileFile(const QString &path)
{
    const ApplyingScope applying(*this);
    m_saved = m_values;
    IniFile ini;
    QString error;
    // Other programs' sections of an existing file are kept; a file that exists but cannot be
    // read would lose them, so it is left alone.
    if (!ini.load(path, &error) && QFileInfo::exists(path)) {
        log(QStringLiteral("Cannot write profile ") + shortenedFileName(path) + QStringLiteral(" (") + error
            + QLatin1Char(')'));
        return false;
    }
    // The old section goes first, so that items of a formerly longer table do not stay behind the
    // new Count.
    ini.eraseSectionTree(kSectionName);
    QVector<QPair<QString, QString>> items;
    items.reserve(m_saved.size() + 1);
    // A table of three lines is written as Count=3 with Item0 to Item2.
    items.append({QStringLiteral("Count"), QString::number(m_saved.size())});
    for (int i = 0; i < m_saved.size(); ++i)
        items.append({QStringLiteral("Item") + QString::number(i), m_saved[i]});
    ini.writeSection(kSectionName, items);
    if (!ini.save(path, &error)) {
        log(QStringLiteral("Cannot write profile ") + shortenedFileName(path) + QStringLiteral(" (") + error
            + QLatin1Char(')'));
        return false;
    }
    return true;
}
