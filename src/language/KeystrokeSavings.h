#pragma once
#include <QString>

class LanguagePredictor;
class Vocabulary;

// The classic measure of word prediction: a simulated writer types a text one keystroke per
// character, and picks the word with one keystroke as soon as it is among the suggestions
// listed. Alongside, the letter model's cross-entropy on the same text: bits per letter and word
// end (the other characters are not predicted and not scored).
class KeystrokeSavings
{
public:
    struct Result {
        qint64 characters = 0; // of the text, whitespace runs counted as one space
        qint64 keystrokes = 0;
        qint64 picks = 0;
        qint64 words = 0;
        qint64 scoredSymbols = 0; // letters and word ends the letter model was asked about
        double bits = 0;          // their total information
        double ksr() const { return characters > 0 ? 1.0 - double(keystrokes) / double(characters) : 0.0; }
        double bitsPerCharacter() const { return scoredSymbols > 0 ? bits / double(scoredSymbols) : 0.0; }
    };

    // Whitespace runs become one space; the ends are trimmed.
    static QString normalised(const QString &text);

    // With the language model's ranking, suggestions also before the first letter; with
    // learning, every word is learnt once it is written (the predictor's user model grows).
    static Result withLanguageModel(const QString &text, LanguagePredictor &predictor, int suggestions, bool learning,
                                    bool scoreLetters = true);
    // With the vocabulary's file order: suggestions once a letter of the word is typed, words
    // being runs of letters.
    static Result withFileOrder(const QString &text, const Vocabulary &vocabulary, int suggestions);
};
