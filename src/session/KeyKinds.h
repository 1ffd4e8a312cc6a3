#pragma once
#include "selection/KeyUseShares.h"

#include <QList>
#include <QStringList>

// The kind of each key from the text it offers (SuggestionKeys::offeredTexts): a take-back
// marker, nothing (a command), or text the language model weighs (a letter, the space, a word).
QList<KeyUseShares::Kind> keyKindsOf(const QStringList &offeredTexts);
