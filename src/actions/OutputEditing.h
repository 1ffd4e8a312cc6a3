#pragma once

class OutputText;
class QString;

// The editing commands CMD00 to CMD11: space, left, right, up, down, home, end, enter,
// backspace, delete, page up and page down at the output text's caret. The caret steps over
// and removes what the user sees as one character: a CR LF line break (two positions), an
// emoji with its modifiers, a letter with its combining marks; the text never holds half of
// any of them.
class OutputEditing
{
public:
    // Runs editing command number 0..11; false for any other number.
    static bool apply(OutputText &output, int number);

    static void insertSpace(OutputText &output);
    static void left(OutputText &output);
    static void right(OutputText &output);
    static void lineUp(OutputText &output);
    static void lineDown(OutputText &output);
    static void home(OutputText &output);
    static void end(OutputText &output);
    static void enter(OutputText &output);
    static void backspace(OutputText &output);
    static void deleteForward(OutputText &output);
    static void pageUp(OutputText &output);
    static void pageDown(OutputText &output);

private:
    static void insertAtCaret(OutputText &output, const QString &text);
    static void moveCaret(OutputText &output, int column, int line);
};
