#pragma once
#include <QString>

// The word prediction as commands reach it: taking a numbered suggestion and learning words.
class SuggestionService
{
public:
    virtual ~SuggestionService() = default;

    // Takes the suggestion numbered with key (one of the number characters); true when taken.
    virtual bool PickSuggestion(const QString &key) = 0;
    // Adds the words of the output text, or only the word at the caret, to the user vocabulary.
    virtual void AddWordsToVocabulary(bool lastOnly) = 0;
    // Offers the suggestions for the word at the caret.
    virtual void RefreshSuggestions() = 0;
};
