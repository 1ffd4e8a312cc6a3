#pragma once
// The editing commands CMD00 to CMD11 as a table of texts with the caret before and after, run
// against the fake output text (unit tests) and the real one on an editor (widget tests).
#include "actions/OutputText.h"
#include "actions/TextPositions.h"

#include <QString>

#include <ostream>
#include <vector>

// Texts are written with "|" for the caret and "\r\n" for a line break.
struct EditCase {
    const char *command;
    const char *before;
    const char *after;
    int pageSize = 10; // never more than the lines of the text: an editor shows no more
};

inline void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.command << " on " << c.before;
}

// Puts a case text into the output: the text without "|", the caret where "|" stood.
inline void setTextWithCaret(OutputText &output, const char *withCaret)
{
    const QString text = QString::fromUtf8(withCaret);
    const qsizetype caret = text.indexOf(QLatin1Char('|'));
    output.setText(QString(text).remove(QLatin1Char('|')));
    output.setSelStart(TextPositions::positionOf(text, int(caret)));
}

inline QString textWithCaret(const OutputText &output)
{
    QString text = output.text();
    return text.insert(TextPositions::indexOf(text, output.selStart()), QLatin1Char('|'));
}

#define EMOJI "\xf0\x9f\x98\x80"                                                          // U+1F600, a surrogate pair
#define THUMB "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"                                          // U+1F44D with a skin tone
#define FAMILY "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7" // joined by ZWJ

inline const std::vector<EditCase> &outputEditingCases()
{
    static const char *tenLines = "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl|6\r\nl7\r\nl8\r\nl9";
    static const std::vector<EditCase> cases = {
        {"CMD00", "ab|c", "ab |c"},
        {"CMD00", "|", " |"},
        {"CMD00", "ab\r\n|cd", "ab\r\n |cd"},
        {"CMD00", EMOJI "|a", EMOJI " |a"},
        {"CMD01", "ab|c", "a|bc"},
        {"CMD01", "|abc", "|abc"},
        {"CMD01", "ab\r\n|cd", "ab|\r\ncd"},
        {"CMD01", "a" EMOJI "|b", "a|" EMOJI "b"},
        {"CMD01", EMOJI "\r\n" EMOJI "|b", EMOJI "\r\n|" EMOJI "b"},
        {"CMD01", EMOJI "\r\n|b", EMOJI "|\r\nb"},
        {"CMD01", "a" FAMILY "|", "a|" FAMILY},
        {"CMD02", "a|bc", "ab|c"},
        {"CMD02", "abc|", "abc|"},
        {"CMD02", "ab|\r\ncd", "ab\r\n|cd"},
        {"CMD02", "|" EMOJI "b", EMOJI "|b"},
        {"CMD02", EMOJI "|\r\n" EMOJI, EMOJI "\r\n|" EMOJI},
        {"CMD02", "|e\xcc\x81x", "e\xcc\x81|x"},
        {"CMD03", "ab\r\ncd|e", "|ab\r\ncde"},
        {"CMD03", "a|b", "|ab"},
        {"CMD03", "ab\r\ncd\r\ne|f", "ab\r\n|cd\r\nef"},
        {"CMD03", "a\r\n" EMOJI "|", "|a\r\n" EMOJI},
        {"CMD04", "a|b\r\ncd", "ab\r\n|cd"},
        {"CMD04", "ab\r\nc|d", "ab\r\n|cd"},
        {"CMD04", EMOJI "|\r\nb", EMOJI "\r\n|b"},
        {"CMD05", "ab\r\ncd|e", "ab\r\n|cde"},
        {"CMD05", "|", "|"},
        {"CMD05", "x\r\n" EMOJI "a|b", "x\r\n|" EMOJI "ab"},
        {"CMD06", "ab\r\nc|de\r\nf", "ab\r\ncde|\r\nf"},
        {"CMD06", "a|b", "ab|"},
        {"CMD06", EMOJI "a|" EMOJI "\r\nc", EMOJI "a" EMOJI "|\r\nc"},
        {"CMD07", "ab|c", "ab\r\n|c"},
        {"CMD07", "|", "\r\n|"},
        {"CMD07", EMOJI "|a", EMOJI "\r\n|a"},
        {"CMD08", "ab|c", "a|c"},
        {"CMD08", "|abc", "|abc"},
        {"CMD08", "ab\r\n|cd", "ab|cd"},
        {"CMD08", "a" EMOJI "|b", "a|b"},
        {"CMD08", "a" EMOJI "|", "a|"},
        {"CMD08", EMOJI EMOJI "|", EMOJI "|"},
        {"CMD08", "ab\r\n" EMOJI "|", "ab\r\n|"},
        {"CMD08", "\xd0\xb6|\r\n", "|\r\n"},
        {"CMD08", "a" THUMB "|", "a|"},
        {"CMD08", "a" FAMILY "|b", "a|b"},
        {"CMD08", "ae\xcc\x81|", "a|"},
        {"CMD09", "a|bc", "a|c"},
        {"CMD09", "ab|\r\ncd", "ab|cd"},
        {"CMD09", "abc|", "abc|"},
        {"CMD09", "a|" EMOJI "b", "a|b"},
        {"CMD09", EMOJI "|" EMOJI, EMOJI "|"},
        {"CMD09", "|" THUMB "\r\nx", "|\r\nx"},
        // Page up goes page size + 1 lines up, page down page size - 1 lines down, in the column.
        {"CMD10", tenLines, "l0\r\nl1\r\nl2\r\nl|3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9", 2},
        {"CMD10", tenLines, "l|0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9", 10},
        {"CMD10", "a\r\nbcd|e", "a|\r\nbcde", 2},
        {"CMD10", "a" EMOJI "b\r\n\r\nx" EMOJI "y|z", "a" EMOJI "b|\r\n\r\nx" EMOJI "yz", 1},
        {"CMD11", tenLines, "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl|8\r\nl9", 3},
        {"CMD11", tenLines, "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl|9", 10},
        {"CMD11", "ab|c\r\nd", "abc\r\nd|", 2},
        {"CMD11", EMOJI "a|b\r\n" EMOJI "cd", EMOJI "ab\r\n" EMOJI "c|d", 2},
    };
    return cases;
}
