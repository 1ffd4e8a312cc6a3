#pragma once
#include "actions/SuggestionService.h"

#include <QStringList>

class RecordingSuggestions : public SuggestionService
{
public:
    QStringList calls;

    bool PickSuggestion(const QString &key) override
    {
        calls << QStringLiteral("PickSuggestion [%1]").arg(key);
        return true;
    }
    void AddWordsToVocabulary(bool lastOnly) override
    {
        calls << QStringLiteral("AddWordsToVocabulary %1").arg(lastOnly ? "last" : "all");
    }
};
