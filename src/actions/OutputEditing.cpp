/*
 * Turns command numbers into caret moves and edits made through the OutputText interface.
 * Character commands fetch the whole CR LF text, turn the caret position into a string index, find
 * the character boundary there and convert it back to a position. Edits write the whole text back
 * first and set the caret after that, because replacing the text can move it. Line and page
 * commands go through moveCaret instead.
 */
#include "OutputEditing.h"

#include "OutputText.h"
#include "TextPositions.h"

#include <QtGlobal>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The caret's index in the text, held inside it.
int caretIndex(const QString &text, const OutputText &output)
{
    return TextPositions::indexOf(text, qMax(0, output.selStart()));
}

int lastLine(const OutputText &output)
{
    return qMax(0, output.lineCount() - 1);
}

} // namespace

bool OutputEditing::apply(OutputText &output, int number)
{
    using Edit = void (*)(OutputText &);
    // The order is the command numbering: 0 inserts a space, 6 is end, 11 is page down. Moving an
    // entry changes what a number does.
    static const Edit edits[] = {insertSpace, left,  right,     lineUp,        lineDown, home,
                                 end,         enter, backspace, deleteForward, pageUp,   pageDown};
    if (number < 0 || number >= int(std::size(edits)))
        return false;
    edits[number](output);
    return true;
}

void OutputEditing::insertAtCaret(OutputText &output, const QString &inserted)
{
    // The whole text is set, so an existing selection is left in the text, never replaced.
    const QString text = output.text();
    const int index = caretIndex(text, output);
    output.setText(text.left(index) + inserted + text.mid(index));
    // The text before index is unchanged, so the old text still gives its position: a CR LF
    // inserted at position 2 puts the caret at 4, the start of the new line.
    output.setSelStart(TextPositions::positionOf(text, index) + TextPositions::characterLength(inserted));
}

void OutputEditing::moveCaret(OutputText &output, int column, int line)
{
    // The line is bounded first because the column's limit is the length of that line.
    line = qBound(0, line, lastLine(output));
    column = qBound(0, column, TextPositions::characterLength(output.line(line)));
    output.setCaret(column, line);
}

void OutputEditing::insertSpace(OutputText &output)
{
    insertAtCaret(output, QStringLiteral(" "));
}

void OutputEditing::left(OutputText &output)
{
    const QString text = output.text();
    const int start = TextPositions::previousCharacterStart(text, caretIndex(text, output));
    output.setSelStart(TextPositions::positionOf(text, start));
}

void OutputEditing::right(OutputText &output)
{
    const QString text = output.text();
    const int end = TextPositions::nextCharacterEnd(text, caretIndex(text, output));
    output.setSelStart(TextPositions::positionOf(text, end));
}

void OutputEditing::lineUp(OutputText &output)
{
    // The column is not kept; on the first line the caret just goes to its start.
    moveCaret(output, 0, output.caretLine() - 1);
}

void OutputEditing::lineDown(OutputText &output)
{
    moveCaret(output, 0, output.caretLine() + 1);
}

void OutputEditing::home(OutputText &output)
{
    moveCaret(output, 0, output.caretLine());
}

void OutputEditing::end(OutputText &output)
{
    // Bounded here already, because the line's length is read before moveCaret does its own check.
    const int line = qBound(0, output.caretLine(), lastLine(output));
    moveCaret(output, TextPositions::characterLength(output.line(line)), line);
}

void OutputEditing::enter(OutputText &output)
{
    insertAtCaret(output, kLineBreak);
}

void OutputEditing::backspace(OutputText &output)
{
    const QString text = output.text();
    const int index = caretIndex(text, output);
    const int start = TextPositions::previousCharacterStart(text, index);
    // At the start of the text there is nothing to remove, and the text is not set again.
    if (start == index)
        return;
    output.setText(text.left(start) + text.mid(index));
    output.setSelStart(TextPositions::positionOf(text, start));
}

void OutputEditing::deleteForward(OutputText &output)
{
    const QString text = output.text();
    const int index = caretIndex(text, output);
    const int end = TextPositions::nextCharacterEnd(text, index);
    if (end == index)
        return;
    output.setText(text.left(index) + text.mid(end));
    output.setSelStart(TextPositions::positionOf(text, index));
}

void OutputEditing::pageUp(OutputText &output)
{
    const int page = output.pageSize();
    moveCaret(output, output.caretColumn(), qMax(output.caretLine() - page - 1, 0));
}

void OutputEditing::pageDown(OutputText &output)
{
    const int page = output.pageSize();
    moveCaret(output, output.caretColumn(), qMin(output.caretLine() + page - 1, lastLine(output)));
}
