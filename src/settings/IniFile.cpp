/*
 * Splits a profile into sections that each hold two forms of their content: decoded lines for
 * lookups and the original bytes for saving. load() fills both, writeSection() replaces the lines
 * and empties the bytes, and save() takes the bytes wherever there are some. Names and keys are
 * compared without regard to case, and the first match wins.
 */
#include "IniFile.h"

#include "core/SafeFile.h"

namespace {

bool isSectionHeader(const QString &trimmed)
{
    // Blanks around the brackets are allowed, but blanks inside them stay part of the section
    // name.
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

QByteArray withLineEnd(const QByteArray &bytes)
{
    // Without this, a file whose last line has no end would get the next section's header glued to
    // that line. Empty input stays empty, so a missing preamble adds no blank line.
    if (bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r'))
        return bytes;
    return bytes + "\r\n";
}

} // namespace

bool IniFile::load(const QString &path, QString *error)
{
    // Cleared before reading, so a failed load leaves an empty object and not the previous file's
    // content.
    m_preamble.clear();
    m_sections.clear();
    QByteArray bytes;
    if (!readRegularFile(path, FileLimits::kProfileBytes, &bytes, error))
        return false;
    // The byte order mark is dropped for good: save() writes none.
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    // Lines end at CR LF, LF or CR; each line keeps its own bytes for sections written back as
    // they were.
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    // For "[A]", CR LF, "x=1" the first pass has end 3 and next 5, and the second has end and next
    // both 8, so the last raw piece has no line end.
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < size)
            next += (bytes[next] == '\r' && next + 1 < size && bytes[next + 1] == '\n') ? 2 : 1;
        const QByteArray raw = bytes.mid(start, next - start);
        const QString line = QString::fromUtf8(bytes.constData() + start, end - start);
        const QString trimmed = line.trimmed();
        if (isSectionHeader(trimmed)) {
            // The raw header goes into original at once, so even a section without lines has bytes
            // there after loading.
            m_sections.append({trimmed.mid(1, trimmed.size() - 2), {}, raw});
        } else if (m_sections.isEmpty()) {
            m_preamble += raw;
        } else {
            m_sections.last().lines.append(line);
            m_sections.last().original += raw;
        }
        start = next;
    }
    return true;
}

bool IniFile::save(const QString &path, QString *error) const
{
    QByteArray bytes = withLineEnd(m_preamble);
    for (const Section &section : m_sections) {
        // Empty bytes therefore mark a section set by writeSection(), which is built anew from its
        // lines.
        if (!section.original.isEmpty()) {
            bytes += withLineEnd(section.original);
            continue;
        }
        QString text = QLatin1Char('[') + section.name + QLatin1String("]\r\n");
        for (const QString &line : section.lines)
            text += line + QLatin1String("\r\n");
        bytes += text.toUtf8();
    }
    return writeFileSafely(path, bytes, error);
}

// The pointer leads into m_sections and is good only until that list changes.
const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &section : m_sections)
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    return nullptr;
}

bool IniFile::hasSection(const QString &name) const
{
    return findSection(name) != nullptr;
}

QString IniFile::value(const QString &section, const QString &key, bool *found) const
{
    if (found)
        *found = false;
    const Section *s = findSection(section);
    if (!s)
        return {};
    for (const QString &line : s->lines) {
        // Only the first equals sign splits, so "a=b=c" gives key "a" and value "b=c". Blanks
        // around the key are ignored, those in the value are kept.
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

QHash<QString, QString> IniFile::values(const QString &section) const
{
    QHash<QString, QString> result;
    const Section *s = findSection(section);
    if (!s)
        return result;
    result.reserve(s->lines.size());
    // Backwards, so that of a repeated key the first one is kept, as value() reads it.
    for (auto it = s->lines.crbegin(); it != s->lines.crend(); ++it) {
        // With x=1 followed by X=2, the 2 goes in first and the 1 then replaces it under "x".
        // Callers must look keys up in lower case.
        const qsizetype eq = it->indexOf(QLatin1Char('='));
        if (eq >= 0)
            result.insert(it->left(eq).trimmed().toLower(), it->mid(eq + 1));
    }
    return result;
}

void IniFile::eraseSectionTree(const QString &name)
{
    // The dot keeps similar names apart: erasing "App" takes "App.Keys" but leaves "Apple".
    const QString prefix = name + QLatin1Char('.');
    // Runs from the end, so a removal does not shift the entries still to be checked.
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
            // All former lines go, including keys that are not among the items; the section keeps
            // its place in the file.
            s.lines = lines;
            s.original.clear();
            return;
        }
    }
    m_sections.append({name, lines, {}});
}
