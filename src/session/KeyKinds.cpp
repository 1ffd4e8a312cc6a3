/*
 * Sorts keys by the text they offer, giving one kind per text in the same order, so that position
 * i of the result belongs to key i.
 */
#include "KeyKinds.h"

#include "actions/SuggestionKeys.h"

QList<KeyUseShares::Kind> keyKindsOf(const QStringList &offeredTexts)
{
    QList<KeyUseShares::Kind> kinds;
    kinds.reserve(offeredTexts.size());
    for (const QString &text : offeredTexts)
        kinds << (text == QString(SuggestionKeys::kTakeBack) ? KeyUseShares::Kind::TakeBack
                      : text.isEmpty()                      ? KeyUseShares::Kind::Command
                                                            : KeyUseShares::Kind::Weighed);
    return kinds;
}
