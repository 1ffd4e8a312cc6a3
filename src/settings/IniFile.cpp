#include "IniFile.h"

#include <QFile>
#include <QSaveFile>

bool IniFile::load(const QString &path)
{
    m_preamble.clear();
    m_sections.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            m_sections.append({trimmed.mid(1, trimmed.size() - 2), {}});
        } else if (m_sections.isEmpty()) {
            m_preamble.append(line);
        } else {
            m_sections.last().lines.append(line);
        }
    }
    return true;
}

bool IniFile::save(const QString &path) const
{
    QString text;
    for (const QString &line : m_preamble)
        text += line + QLatin1String("\r\n");
    for (const Section &section : m_sections) {
        text += QLatin1Char('[') + section.name + QLatin1String("]\r\n");
        for (const QString &line : section.lines)
            text += line + QLatin1String("\r\n");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

bool IniFile::hasSection(const QString &name) const
{
    for (const Section &section : m_sections)
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString IniFile::value(const QString &section, const QString &key, bool *found) const
{
    if (found)
        *found = false;
    for (const Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &line : s.lines) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                if (found)
                    *found = true;
                return line.mid(eq + 1);
            }
        }
        return {};
    }
    return {};
}

void IniFile::eraseSectionTree(const QString &name)
{
    const QString prefix = name + QLatin1Char('.');
    for (qsizetype i = m_sections.size() - 1; i >= 0; --i) {
        const QString &n = m_sections[i].name;
        if (n.compare(name, Qt::CaseInsensitive) == 0 || n.startsWith(prefix, Qt::CaseInsensitive))
            m_sections.remove(i);
    }
}

void IniFile::writeSection(const QString &name, const QVector<QPair<QString, QString>> &items)
{
    QStringList lines;
    lines.reserve(items.size());
    for (const auto &item : items)
        lines.append(item.first + QLatin1Char('=') + item.second);
    for (Section &s : m_sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
            s.lines = lines;
            return;
        }
    }
    m_sections.append({name, lines});
}
