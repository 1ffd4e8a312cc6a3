#pragma once
#include "OutputText.h"

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;

// The output text held by a QPlainTextEdit. The editor keeps lines apart with "\n" and counts
// UTF-16 units; outside, a position counts characters (a surrogate pair is one) and a line
// break counts two, as in the text with CR LF between lines.
class MemoOutputText : public OutputText
{
public:
    explicit MemoOutputText(QPlainTextEdit *edit);

    QString text() const override;
    void setText(const QString &text) override;
    bool isEmpty() const override;
    int selStart() const override;
    void setSelStart(int position) override;
    int selLength() const override;
    void setSelLength(int length) override;
    QString selText() const override;
    void replaceSelection(const QString &text) override;
    void postTypingNudge() override;
    int caretColumn() const override;
    int caretLine() const override;
    void setCaret(int column, int line) override;
    int lineCount() const override; // at least 1: an empty text is one empty line
    QString line(int index) const override;
    int firstVisibleLine() const override;
    int pageSize() const override;
    void clear() override;
    bool saveToFile(const QString &path) const override;
    bool loadFromFile(const QString &path) override;
    QString fontName() const override;
    int fontSize() const override;
    void setFontSize(int points) override;

    // Number of characters of the whole text, line breaks counting two.
    int characterCount() const;
    // The editor's position (UTF-16 units, "\n" between lines) for an outside position, held
    // inside the text, and back.
    int toEditorPosition(int position) const;
    int fromEditorPosition(int editorPosition) const;
    QString lastError() const override { return m_lastError; }

    static QString toEditorText(QString text); // CR LF and CR become "\n"

private:
    QTextCursor cursor() const;

    QPlainTextEdit *m_edit;
    mutable QString m_lastError;
};
