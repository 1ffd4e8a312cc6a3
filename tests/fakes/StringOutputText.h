/*
 * Holds the text with a selection start and length, and works out lines, columns and carets from
 * the string on each request. The setters keep the selection inside the text. Setting the start
 * drops the selection, so callers must set the start first and the length second.
 */
#pragma once
#include "actions/OutputText.h"

#include <QFile>
#include <QStringList>

// The output text held in a string (line breaks as CR LF, counting two), with a selection.
class StringOutputText : public OutputText
{
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override
    {
        m_text = text;
        m_start = 0;
        m_length = 0;
    }
    bool isEmpty() const override { return m_text.isEmpty(); }
    int selStart() const override { return m_start; }
    void setSelStart(int position) override
    {
        m_start = qBound(0, position, int(m_text.size()));
        m_length = 0;
    }
    int selLength() const override { return m_length; }
    // Cut to what follows the start: with "abcdef" and start 4, a length of 5 becomes 2.
    void setSelLength(int length) override { m_length = qBound(0, length, int(m_text.size()) - m_start); }
    QString selText() const override { return m_text.mid(m_start, m_length); }
    void replaceSelection(const QString &text) override
    {
        // With nothing selected this is a plain insertion; either way the caret ends up behind the
        // new text.
        m_text.replace(m_start, m_length, text);
        m_start += int(text.size());
        m_length = 0;
    }
    // In "ab\r\ncd" with the start at 5, the line is 1, which begins at 4, so the column is 1.
    int caretColumn() const override { return m_start - lineStart(caretLine()); }
    int caretLine() const override { return int(m_text.left(m_start).count(QLatin1String("\r\n"))); }
    void setCaret(int column, int line) override { setSelStart(lineStart(line) + column); }
    int lineCount() const override { return int(lines().size()); }
    QString line(int index) const override { return lines().value(index); }
    int firstVisibleLine() const override { return 0; }
    int pageSize() const override { return 10; }
    void clear() override { setText(QString()); }
    bool saveToFile(const QString &path) const override
    {
        QFile file(path);
        // Writing an empty text returns 0 bytes, which still counts as success.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(m_text.toUtf8()) >= 0;
    }
    bool loadFromFile(const QString &path) override
    {
        QFile file(path);
        // A file that cannot be opened leaves text and selection as they were.
        if (!file.open(QIODevice::ReadOnly))
            return false;
        setText(QString::fromUtf8(file.readAll()));
        return true;
    }

private:
    // Empty text counts as no lines, where split alone would give one empty line.
    QStringList lines() const { return m_text.isEmpty() ? QStringList() : m_text.split(QLatin1String("\r\n")); }
    int lineStart(int line) const
    {
        int position = 0;
        const QStringList all = lines();
        // The 2 is the CR LF after each line. A line past the end can give a position beyond the
        // text, which setSelStart brings back to the end for setCaret.
        for (int i = 0; i < line && i < all.size(); ++i)
            position += int(all[i].size()) + 2;
        return position;
    }

    QString m_text;
    int m_start = 0;
    int m_length = 0;
};
