/*
 * Conversions walk the text from its start, taking a surrogate pair as one step, while the two
 * character searches leave the grouping to Qt's grapheme boundaries.
 */
#include "TextPositions.h"

#include <QTextBoundaryFinder>

namespace {

bool pairAt(const QString &text, qsizetype index)
{
    // A surrogate half without its partner fails this test and counts as one character.
    return index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate();
}

} // namespace

namespace TextPositions {

int characterLength(const QString &text)
{
    return positionOf(text, int(text.size()));
}

int indexOf(const QString &text, int position)
{
    qsizetype index = 0;
    while (position > 0 && index < text.size()) {
        index += pairAt(text, index) ? 2 : 1;
        --position;
    }
    return int(index);
}

int positionOf(const QString &text, int index)
{
    int position = 0;
    for (qsizetype i = 0; i < text.size(); ++position) {
        const qsizetype width = pairAt(text, i) ? 2 : 1;
        // Stops before a character that reaches past the index: for "a" and then a pair, index 2
        // gives 1 + 2 > 2, so position 1.
        if (i + width > index)
            break;
        i += width;
    }
    return position;
}

int previousCharacterStart(const QString &text, int index)
{
    if (index <= 0)
        return 0;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.setPosition(qMin<qsizetype>(index, text.size()));
    const qsizetype previous = boundaries.toPreviousBoundary();
    return previous < 0 ? index : int(previous);
}

int nextCharacterEnd(const QString &text, int index)
{
    if (index >= text.size())
        return int(text.size());
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    // A negative index searches from 0, giving the first character's end in a non-empty text.
    boundaries.setPosition(qMax(index, 0));
    const qsizetype next = boundaries.toNextBoundary();
    return next < 0 ? index : int(next);
}

} // namespace TextPositions
