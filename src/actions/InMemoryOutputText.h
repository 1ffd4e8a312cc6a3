#pragma once
#include "OutputText.h"

#include <QStringList>

// The output text held in a string with CR LF line breaks, as the output window's adapter
// presents it; positions count characters as the adapter's do (a surrogate pair is one). The
// keyboard without a display types into it, and the tests and benchmarks use it as the text.
class InMemoryOutputText : public OutputText
{
public:
    explicit InMemoryOutputText(const QString &text = QString(), int caret = 0);

    QString text() const override { return m_text; }
    void setText(const QString &text) override;
    bool isEmpty() const override { return m_text.isEmpty(); }
    int selStart() const override { return m_selStart; }
    void setSelStart(int position) override;
    int selLength() const override { return m_selLength; }
    void setSelLength(int length) override;
    QString selText() const override;
    void replaceSelection(const QString &text) override;
    // There is no editor whose key handlers would see the typing: only counted.
    void postTypingNudge() override { ++nudges; }
    int nudges = 0; // typing nudges posted
    int caretColumn() const override;
    int caretLine() const override;
    void setCaret(int column, int line) override;
    int lineCount() const override { return int(lines().size()); }
    QString line(int index) const override { return lines().value(index); }
    int firstVisibleLine() const override { return 0; }
    int pageSize() const override { return m_pageSize; }
    void clear() override { setText(QString()); }
    bool saveToFile(const QString &path) const override;
    bool loadFromFile(const QString &path) override;
    QString lastError() const override { return m_lastError; }

    void setPageSize(int lines) { m_pageSize = lines; }
    int textChanges = 0; // how often the whole text was set

private:
    QStringList lines() const;
    int index(int position) const; // in m_text

    QString m_text;
    int m_selStart = 0;
    int m_selLength = 0;
    int m_pageSize = 10;
    mutable QString m_lastError;
};
