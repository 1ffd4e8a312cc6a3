/*
 * Records picks and vocabulary requests in calls and answers both kinds of pick with takes,
 * whatever the key or index.
 */
#pragma once
#include "actions/SuggestionService.h"

#include <QStringList>

class RecordingSuggestions : public SuggestionService
{
public:
    QStringList calls;
    bool takes = true; // whether a pick finds a suggestion
    // Kept out of calls, so a test can compare the list of calls without counting in the
    // refreshes.
    int refreshes = 0;

    bool PickSuggestion(const QString &key) override
    {
        calls << QStringLiteral("PickSuggestion [%1]").arg(key);
        return takes;
    }
    bool pickSuggestionAt(int index) override
    {
        calls << QStringLiteral("pickSuggestionAt %1").arg(index);
        return takes;
    }
    bool autoSpaceBeforeCaret() override { return false; }
    void markAutoSpaceAtCaret() override {}
    void RefreshSuggestions() override { ++refreshes; }
    void AddWordsToVocabulary(bool lastOnly) override
    {
        calls << QStringLiteral("AddWordsToVocabulary %1").arg(lastOnly ? "last" : "all");
    }
};
