#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// Spells out words the word model does not know: the probability of each next letter (or of the
// word's end) given the letters of the word so far, from letter trigrams counted over a word list
// (each word once: unknown words are rare words, whose spelling is that of the list's types, not of
// its frequent function words). Interpolated Witten-Bell smoothing down to an add-one unigram.
class LetterModel
{
public:
    static constexpr char32_t WordEnd = 0;

    // words: lower-cased.
    void train(const QStringList &words);
    // P(next | the letters of word so far); next == WordEnd for the end of the word.
    double probability(QStringView wordSoFar, char32_t next) const;
    // Probability that a word begins with these letters.
    double prefixProbability(QStringView prefix) const;

private:
    struct Counts {
        QHash<char32_t, double> next;
        double total = 0;
    };
    static quint64 history(char32_t a, char32_t b) { return (quint64(a) << 32) | b; }
    static double witten(const Counts *counts, char32_t next, double lower);

    QHash<quint64, Counts> m_trigram; // two letters before ('^' pads the start)
    QHash<char32_t, Counts> m_bigram;
    Counts m_unigram;
};
