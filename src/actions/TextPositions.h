#pragma once
#include <QString>

// Positions in the output text count characters: a character outside the Basic Multilingual
// Plane (a surrogate pair) is one, any other UTF-16 unit one, so a CR LF line break is two.
// These convert between such positions and QString indexes.
namespace TextPositions {

int characterLength(const QString &text);
// The index where character `position` starts; positions beyond the text give its end.
int indexOf(const QString &text, int position);
// The position of the character that holds `index` (an index between the two halves of a
// pair counts as the pair's start).
int positionOf(const QString &text, int index);

// Indexes of the user-perceived character (a letter with its marks, an emoji sequence, a CR LF
// line break) that ends at or starts at `index`; `index` itself when there is none.
int previousCharacterStart(const QString &text, int index);
int nextCharacterEnd(const QString &text, int index);

} // namespace TextPositions
