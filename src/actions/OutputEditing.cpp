#include "OutputEditing.h"

#include "OutputText.h"

#include <QtGlobal>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Width of the unit that ends at position (backward) or starts at it (forward).
int unitBefore(const QString &text, int pos)
{
    if (pos <= 0)
        return 0;
    if (pos >= 2 && text[pos - 2] == QLatin1Char('\r') && text[pos - 1] == QLatin1Char('\n'))
        return 2;
    if (pos >= 2 && text[pos - 1].isLowSurrogate() && text[pos - 2].isHighSurrogate())
        return 2;
    return 1;
}

int unitAfter(const QString &text, int pos)
{
    if (pos >= text.size())
        return 0;
    if (pos + 1 < text.size()
        && ((text[pos] == QLatin1Char('\r') && text[pos + 1] == QLatin1Char('\n'))
            || (text[pos].isHighSurrogate() && text[pos + 1].isLowSurrogate())))
        return 2;
    return 1;
}

int caretIn(const QString &text, int pos)
{
    return qBound(0, pos, int(text.size()));
}

int lastLine(const OutputText &output)
{
    return qMax(0, output.lineCount() - 1);
}

} // namespace

bool OutputEditing::apply(OutputText &output, int number)
{
    using Edit = void (*)(OutputText &);
    static const Edit edits[] = {insertSpace, left, right, lineUp, lineDown, home,
                                 end, enter, backspace, deleteForward, pageUp, pageDown};
    if (number < 0 || number >= int(std::size(edits)))
        return false;
    edits[number](output);
    return true;
}

void OutputEditing::insertAtCaret(OutputText &output, const QString &inserted)
{
    // The whole text is set, so an existing selection is left in the text, never replaced.
    const QString text = output.text();
    const int pos = caretIn(text, output.selStart());
    output.setText(text.left(pos) + inserted + text.mid(pos));
    output.setSelStart(pos + int(inserted.size()));
}

void OutputEditing::moveCaret(OutputText &output, int column, int line)
{
    line = qBound(0, line, lastLine(output));
    column = qBound(0, column, int(output.line(line).size()));
    output.setCaret(column, line);
}

void OutputEditing::insertSpace(OutputText &output)
{
    insertAtCaret(output, QStringLiteral(" "));
}

void OutputEditing::left(OutputText &output)
{
    const QString text = output.text();
    const int pos = caretIn(text, output.selStart());
    output.setSelStart(pos - unitBefore(text, pos));
}

void OutputEditing::right(OutputText &output)
{
    const QString text = output.text();
    const int pos = caretIn(text, output.selStart());
    output.setSelStart(pos + unitAfter(text, pos));
}

void OutputEditing::lineUp(OutputText &output)
{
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
    const int line = qBound(0, output.caretLine(), lastLine(output));
    moveCaret(output, int(output.line(line).size()), line);
}

void OutputEditing::enter(OutputText &output)
{
    insertAtCaret(output, kLineBreak);
}

void OutputEditing::backspace(OutputText &output)
{
    const QString text = output.text();
    const int pos = caretIn(text, output.selStart());
    const int width = unitBefore(text, pos);
    if (width == 0)
        return;
    output.setText(text.left(pos - width) + text.mid(pos));
    output.setSelStart(pos - width);
}

void OutputEditing::deleteForward(OutputText &output)
{
    const QString text = output.text();
    const int pos = caretIn(text, output.selStart());
    const int width = unitAfter(text, pos);
    if (width == 0)
        return;
    output.setText(text.left(pos) + text.mid(pos + width));
    output.setSelStart(pos);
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
