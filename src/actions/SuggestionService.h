#pragma once
#include <QString>

// The word prediction as commands reach it: taking a numbered suggestion and learning words.
class SuggestionService
{
public:
    virtual ~SuggestionService() = default;

    // Marks that sit right after a word: typed after a picked word's space, they take its place.
    static bool isClosingPunctuation(const QString &text)
    {
        return text.size() == 1 && QStringLiteral(".,!?;:").contains(text[0]);
    }

    // Takes the suggestion numbered with key (one of the number characters); true when taken.
    virtual bool PickSuggestion(const QString &key) = 0;
    // Puts the suggestion at index (0 for the first) in place of the word at the caret, followed by
    // a space; true when the list has one there.
    virtual bool pickSuggestionAt(int index) = 0;
    // True while the caret sits right after the space such a pick added, nothing typed since: a
    // closing punctuation mark then takes the space's place.
    virtual bool autoSpaceBeforeCaret() = 0;
    // Marks the space just before the caret as one added for the user (see above).
    virtual void markAutoSpaceAtCaret() = 0;
    // Adds the words of the output text, or only the word at the caret, to the user vocabulary.
    virtual void AddWordsToVocabulary(bool lastOnly) = 0;
    // The text was put back to where the caret is (an undone key): what was learnt from words
    // written beyond caret is taken back.
    virtual void unlearnAfter(int caret) { Q_UNUSED(caret); }
    // Offers the suggestions for the word at the caret.
    virtual void RefreshSuggestions() = 0;
};
