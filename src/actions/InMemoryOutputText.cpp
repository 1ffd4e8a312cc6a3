/*
 * Keeps a text and its selection in memory and edits them as an output window would. Callers count
 * positions in characters, while the string is indexed in UTF-16 units, so methods convert through
 * index() before they cut or replace. Setting the selection start clears the length, so the start
 * must be set before the length.
 */
#include "InMemoryOutputText.h"

#include "TextPositions.h"

#include "WorkFile.h"

#include <QStringList>

InMemoryOutputText::InMemoryOutputText(const QString &text, int caret)
    : m_text(text)
{
    setSelStart(caret);
}

QStringList InMemoryOutputText::lines() const
{
    // An empty text still gives one empty line, so the list is never empty and setCaret can rely
    // on a last line.
    return m_text.split(QStringLiteral("\r\n"));
}

void InMemoryOutputText::setText(const QString &text)
{
    m_text = text;
    m_selStart = 0;
    m_selLength = 0;
    ++textChanges;
}

int InMemoryOutputText::index(int position) const
{
    return TextPositions::indexOf(m_text, position);
}

QString InMemoryOutputText::selText() const
{
    const int start = index(m_selStart);
    return m_text.mid(start, index(m_selStart + m_selLength) - start);
}

void InMemoryOutputText::setSelStart(int position)
{
    m_selStart = qBound(0, position, TextPositions::characterLength(m_text));
    // As in an editor, the caret never stands between the CR and the LF of a line break.
    const int at = index(m_selStart);
    // In "ab\r\ncd" position 3 lies between CR and LF and becomes 2.
    if (at > 0 && m_text.mid(at - 1, 2) == QLatin1String("\r\n"))
        --m_selStart;
    m_selLength = 0;
}

void InMemoryOutputText::setSelLength(int length)
{
    m_selLength = qBound(0, length, TextPositions::characterLength(m_text) - m_selStart);
}

void InMemoryOutputText::replaceSelection(const QString &text)
{
    const int start = index(m_selStart);
    m_text.replace(start, index(m_selStart + m_selLength) - start, text);
    m_selStart += TextPositions::characterLength(text);
    m_selLength = 0;
    ++textChanges;
}

int InMemoryOutputText::caretLine() const
{
    return int(m_text.left(index(m_selStart)).count(QStringLiteral("\r\n")));
}

int InMemoryOutputText::caretColumn() const
{
    const QString before = m_text.left(index(m_selStart));
    const qsizetype lineBreak = before.lastIndexOf(QStringLiteral("\r\n"));
    return TextPositions::characterLength(before.mid(lineBreak < 0 ? 0 : lineBreak + 2));
}

void InMemoryOutputText::setCaret(int column, int line)
{
    const QStringList all = lines();
    line = qBound(0, line, int(all.size()) - 1);
    int position = 0;
    for (int i = 0; i < line; ++i)
        position += TextPositions::characterLength(all[i]) + 2;
    setSelStart(position + qBound(0, column, TextPositions::characterLength(all[line])));
}

bool InMemoryOutputText::saveToFile(const QString &path) const
{
    // The output window's file layer, so that files, refusals and failures are the same.
    return WorkFile::save(path, QString(m_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), &m_lastError);
}

bool InMemoryOutputText::loadFromFile(const QString &path)
{
    QString text;
    // Loading goes into a local string, so a failed load leaves text and selection untouched.
    if (!WorkFile::load(path, &text, &m_lastError))
        return false;
    setText(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    return true;
}
