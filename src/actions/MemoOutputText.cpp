/*
 * Adapts a QPlainTextEdit to OutputText positions, where a surrogate pair counts one and a line
 * break two. Text positions coming in pass through toEditorPosition and those going out through
 * fromEditorPosition; both walk the document block by block, so they cost more the further down
 * the position lies. Text and caret are not cached here but read from the editor when needed.
 * Caret changes are made on a copy of the cursor and take effect only through setTextCursor.
 */
#include "MemoOutputText.h"

#include "TextPositions.h"
#include "WorkFile.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

MemoOutputText::MemoOutputText(QPlainTextEdit *edit)
    : m_edit(edit)
{}

QString MemoOutputText::toEditorText(QString text)
{
    // CR LF goes first; replacing a lone CR first would turn one CR LF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QTextCursor MemoOutputText::cursor() const
{
    return m_edit->textCursor();
}

// In "ab" CR LF "cd", position 3 leaves 1 after the first line and stays at editor position 2;
// position 4 leaves 2, spends them on the break and gives editor position 3, the start of "cd".
// Negative input counts as 0, and input past the end gives the end of the last line.
int MemoOutputText::toEditorPosition(int position) const
{
    QTextBlock block = m_edit->document()->firstBlock();
    int remaining = qMax(position, 0);
    while (block.isValid()) {
        const QString text = block.text();
        const int length = TextPositions::characterLength(text);
        if (remaining <= length)
            return block.position() + TextPositions::indexOf(text, remaining);
        remaining -= length;
        // A position between CR and LF stays at the end of the line.
        if (remaining < 2 || !block.next().isValid())
            return block.position() + int(text.size());
        remaining -= 2;
        block = block.next();
    }
    return 0;
}

int MemoOutputText::fromEditorPosition(int editorPosition) const
{
    const QTextBlock target = m_edit->document()->findBlock(qMax(editorPosition, 0));
    int position = 0;
    // Blocks before the target count in full plus 2 for the break; the target adds only its part
    // left of the position. In "ab" CR LF "cd", editor position 4 gives 2 + 2 + 1 = 5.
    for (QTextBlock block = m_edit->document()->firstBlock(); block.isValid() && block != target; block = block.next())
        position += TextPositions::characterLength(block.text()) + 2;
    if (target.isValid())
        position += TextPositions::characterLength(target.text().left(editorPosition - target.position()));
    return position;
}

QString MemoOutputText::text() const
{
    QString text = m_edit->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void MemoOutputText::setText(const QString &text)
{
    m_edit->setPlainText(toEditorText(text));
}

bool MemoOutputText::isEmpty() const
{
    return m_edit->document()->isEmpty();
}

int MemoOutputText::characterCount() const
{
    int count = 0;
    for (QTextBlock block = m_edit->document()->firstBlock(); block.isValid(); block = block.next())
        count += TextPositions::characterLength(block.text()) + (block.next().isValid() ? 2 : 0);
    return count;
}

int MemoOutputText::selStart() const
{
    return fromEditorPosition(cursor().selectionStart());
}

void MemoOutputText::setSelStart(int position)
{
    QTextCursor c = cursor();
    c.setPosition(toEditorPosition(position));
    m_edit->setTextCursor(c);
}

int MemoOutputText::selLength() const
{
    const QTextCursor c = cursor();
    return fromEditorPosition(c.selectionEnd()) - fromEditorPosition(c.selectionStart());
}

void MemoOutputText::setSelLength(int length)
{
    QTextCursor c = cursor();
    // This is the lower end of the current selection, whichever end the caret is at. The anchor is
    // put there first, then KeepAnchor stretches the selection, leaving the caret at its far end.
    const int start = selStart();
    c.setPosition(toEditorPosition(start));
    c.setPosition(toEditorPosition(start + qMax(length, 0)), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(c);
}

QString MemoOutputText::selText() const
{
    QString text = cursor().selectedText();
    // QTextCursor returns the line breaks of a selection as U+2029, not as "\n".
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

void MemoOutputText::replaceSelection(const QString &text)
{
    QTextCursor c = cursor();
    // insertText replaces a selection and can be undone, unlike setText, which resets the undo
    // history.
    c.insertText(toEditorText(text));
    m_edit->setTextCursor(c);
}

int MemoOutputText::caretColumn() const
{
    const QTextCursor c = cursor();
    return TextPositions::characterLength(c.block().text().left(c.positionInBlock()));
}

int MemoOutputText::caretLine() const
{
    return cursor().blockNumber();
}

void MemoOutputText::setCaret(int column, int line)
{
    const QTextDocument *document = m_edit->document();
    const QTextBlock block = document->findBlockByNumber(qBound(0, line, document->blockCount() - 1));
    QTextCursor c = cursor();
    c.setPosition(block.position() + TextPositions::indexOf(block.text(), qMax(column, 0)));
    m_edit->setTextCursor(c);
}

int MemoOutputText::lineCount() const
{
    return m_edit->document()->blockCount();
}

QString MemoOutputText::line(int index) const
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(index);
    return block.isValid() ? block.text() : QString();
}

int MemoOutputText::firstVisibleLine() const
{
    return m_edit->cursorForPosition(QPoint(0, 0)).blockNumber();
}

int MemoOutputText::pageSize() const
{
    return m_edit->verticalScrollBar()->pageStep();
}

void MemoOutputText::clear()
{
    m_edit->clear();
}

bool MemoOutputText::saveToFile(const QString &path) const
{
    return WorkFile::save(path, m_edit->toPlainText(), &m_lastError);
}

bool MemoOutputText::loadFromFile(const QString &path)
{
    QString text;
    if (!WorkFile::load(path, &text, &m_lastError))
        return false;
    // Reached only after a successful load, so a failure leaves the editor's text alone.
    m_edit->setPlainText(text);
    return true;
}

QString MemoOutputText::fontName() const
{
    return m_edit->font().family();
}

int MemoOutputText::fontSize() const
{
    return m_edit->font().pointSize();
}

void MemoOutputText::setFontSize(int points)
{
    QFont font = m_edit->font();
    // QFont needs a point size above zero, so 0 and negative values become 12.
    font.setPointSize(points > 0 ? points : 12);
    m_edit->setFont(font);
}

void MemoOutputText::postTypingNudge()
{
    const auto post = [this](QEvent::Type type, int key, const QString &text) {
        // postEvent takes ownership of the event and returns at once; the editor handles the four
        // events in this order once the event loop runs.
        QCoreApplication::postEvent(m_edit, new QKeyEvent(type, key, Qt::NoModifier, text));
    };
    post(QEvent::KeyPress, Qt::Key_0, QStringLiteral("0"));
    post(QEvent::KeyRelease, Qt::Key_0, QStringLiteral("0"));
    post(QEvent::KeyPress, Qt::Key_Backspace, QString(QChar(8)));
    post(QEvent::KeyRelease, Qt::Key_Backspace, QString(QChar(8)));
}
