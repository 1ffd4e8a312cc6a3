#include "FakeOutputText.h"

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

void FakeOutputText::setText(const QString &text)
{
    m_text = text;
    m_selStart = 0;
    m_selLength = 0;
    ++textChanges;
}

void FakeOutputText::setSelStart(int position)
{
    m_selStart = qBound(0, position, int(m_text.size()));
    m_selLength = 0;
}

void FakeOutputText::setSelLength(int length)
{
    m_selLength = qBound(0, length, int(m_text.size()) - m_selStart);
}

void FakeOutputText::replaceSelection(const QString &text)
{
    m_text.replace(m_selStart, m_selLength, text);
    m_selStart += int(text.size());
    m_selLength = 0;
    ++textChanges;
}

int FakeOutputText::caretLine() const
{
    return int(m_text.left(m_selStart).count(QStringLiteral("\r\n")));
}

int FakeOutputText::caretColumn() const
{
    if (m_selStart == 0)
        return 0; // a negative start would search from the end
    const qsizetype lineBreak = m_text.lastIndexOf(QStringLiteral("\r\n"), m_selStart - 1);
    return qMax(0, m_selStart - int(lineBreak < 0 ? 0 : lineBreak + 2));
}

void FakeOutputText::setCaret(int column, int line)
{
    const QStringList all = lines();
    line = qBound(0, line, int(all.size()) - 1);
    int position = 0;
    for (int i = 0; i < line; ++i)
        position += int(all[i].size()) + 2;
    setSelStart(position + qBound(0, column, int(all[line].size())));
}

bool FakeOutputText::saveToFile(const QString &path) const
{
    // The real adapter's file layer, so that commands meet the same refusals and failures.
    return writeFileSafely(path, m_text.toUtf8(), &m_lastError);
}

bool FakeOutputText::loadFromFile(const QString &path)
{
    QByteArray bytes;
    if (!readRegularFile(path, FileLimits::kWorkFileBytes, &bytes, &m_lastError))
        return false;
    setText(QString::fromUtf8(bytes));
    return true;
}
