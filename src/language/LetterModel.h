#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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
    // The same for count words handed out one at a time (no list of them all at once).
    void train(int count, const std::function<QStringView(int)> &wordAt);
    // P(next | the letters of word so far); next == WordEnd for the end of the word.
    double probability(QStringView wordSoFar, char32_t next) const;
    // Probability that a word begins with these letters.
    double prefixProbability(QStringView prefix) const;

private:
    // The counts of one order, kept for the whole run in flat sorted arrays: each history (the
    // letters before, packed) with the range of its next letters and their total.
    struct CountTable {
        std::vector<quint64> histories;
        std::vector<quint32> start; // histories.size() + 1
        std::vector<double> totals;
        std::vector<char32_t> letters; // sorted within a history
        std::vector<quint32> counts;

        // Index of the history, or -1.
        int find(quint64 history) const;
        double count(int index, char32_t next) const;
        double types(int index) const { return double(start[size_t(index) + 1] - start[size_t(index)]); }
    };
    // key: history << 21 | letter; sorted.
    static CountTable tableOf(std::vector<std::pair<quint64, quint32>> counted);
    static double witten(const CountTable &table, int index, char32_t next, double lower);

    CountTable m_trigram; // two letters before ('^' pads the start), history a << 21 | b
    CountTable m_bigram;  // one letter before
    CountTable m_unigram; // the one history 0
};
