/*
 * Holds an editor's text in memory, with CR LF line breaks, a caret and a selection. Positions
 * count characters as TextPositions does, and index turns them into string offsets before the text
 * is cut or changed. Moving the caret clears the selection, so a selection is made by setting its
 * start first and its length second.
 */
#include "FakeOutputText.h"

#include "actions/TextPositions.h"

#include <QFile>
#include "core/SafeFile.h"
#include <QStringList>

FakeOutputText::FakeOutputText(const QString &text, int caret)
    : m_text(text)
{
    setSelStart(caret);
}

QStringList FakeOutputText::lines() const
{
    return m_text.split(QStringLiteral("\r\n"));
}

// Counts as a change even when the new text equals the old.
void FakeOutputText::setText(const QString &text)
{
    m_text = text;
    m_selStart = 0;
    m_selLength = 0;
    ++textChanges;
}

int FakeOutputText::index(int position) const
{
    return TextPositions::indexOf(m_text, position);
}

QString FakeOutputText::selText() const
{
    const int start = index(m_selStart);
    // Both ends are converted separately, since a length in characters need not equal one in
    // string units.
    return m_text.mid(start, index(m_selStart + m_selLength) - start);
}

void FakeOutputText::setSelStart(int position)
{
    m_selStart = qBound(0, position, TextPositions::characterLength(m_text));
    // As in an editor, the caret never stands between the CR and the LF of a line break.
    const int at = index(m_selStart);
    // In "a\r\nb", position 2 lies between CR and LF and becomes 1.
    if (at > 0 && m_text.mid(at - 1, 2) == QLatin1String("\r\n"))
        --m_selStart;
    m_selLength = 0;
}

void FakeOutputText::setSelLength(int length)
{
    m_selLength = qBound(0, length, TextPositions::characterLength(m_text) - m_selStart);
}

void FakeOutputText::replaceSelection(const QString &text)
{
    const int start = index(m_selStart);
    m_text.replace(start, index(m_selStart + m_selLength) - start, text);
    // The caret ends up behind the inserted text; with nothing selected this is a plain insertion.
    m_selStart += TextPositions::characterLength(text);
    m_selLength = 0;
    ++textChanges;
}

int FakeOutputText::caretLine() const
{
    return int(m_text.left(index(m_selStart)).count(QStringLiteral("\r\n")));
}

int FakeOutputText::caretColumn() const
{
    const QString before = m_text.left(index(m_selStart));
    const qsizetype lineBreak = before.lastIndexOf(QStringLiteral("\r\n"));
    // Without an earlier line break the column counts from the start of the text.
    return TextPositions::characterLength(before.mid(lineBreak < 0 ? 0 : lineBreak + 2));
}

void FakeOutputText::setCaret(int column, int line)
{
    const QStringList all = lines();
    line = qBound(0, line, int(all.size()) - 1);
    int position = 0;
    for (int i = 0; i < line; ++i)
        position += TextPositions::characterLength(all[i]) + 2;
    setSelStart(position + qBound(0, column, TextPositions::characterLength(all[line])));
}

bool FakeOutputText::saveToFile(const QString &path) const
{
    // The real adapter's file layer, so that commands meet the same refusals and failures.
    return writeFileSafely(path, m_text.toUtf8(), &m_lastError);
}

bool FakeOutputText::loadFromFile(const QString &path)
{
    QByteArray bytes;
    // A failed read leaves text, caret and change count as they were.
    if (!readRegularFile(path, FileLimits::kWorkFileBytes, &bytes, &m_lastError))
        return false;
    setText(QString::fromUtf8(bytes));
    return true;
}
