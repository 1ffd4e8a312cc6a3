#pragma once
#include <QString>

class KeyboardKnowledge;
class KeyExecutor;
class OutputText;
class WordPrediction;

// What the simulated user wants next, read from the text it sees: the key of the next
// character, BKSP while the text has a wrong character, or QUICK and a digit when the
// suggestion list offers the rest of the word and taking it saves selections.
class TypingGoal
{
public:
    TypingGoal(const KeyboardKnowledge &knowledge, const QString &target, bool useSuggestions);

    // Looks at the text after a key was carried out: counts a new error, says whether the user
    // looks at the list now (after a letter, with suggestions) and chooses the next key.
    // Returns whether the text is now the target.
    bool update(const OutputText &output, const KeyExecutor &executor, const WordPrediction &prediction);
    // The next key (-1: none, the target is reached or no key types the next character).
    int key() const { return m_key; }
    bool looksAtList() const { return m_looksAtList; }
    int errorsMade() const { return m_errorsMade; }
    // Characters of the text that differ from the target, or are missing or extra.
    static int errorsLeft(const QString &text, const QString &target);

private:
    int chooseKey(const QString &text, const KeyExecutor &executor, const WordPrediction &prediction);

    const KeyboardKnowledge &m_knowledge;
    QString m_target;
    bool m_useSuggestions;
    bool m_correct = true;
    bool m_undoNext = false;
    bool m_markBeforeSpace = false; // a picked word's space stands where the target has a mark
    bool m_looksAtList = false;
    int m_errorsMade = 0;
    int m_key = -1;
    QString m_pickNumber; // the suggestion the user is taking, while QUICK is pending
    QString m_pickFrom;   // the text when it decided to take it
    QString m_lastText;
};
