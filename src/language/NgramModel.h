#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <utility>
#include <vector>

// The shipped word model: words with their unigram probability, and the bigram and trigram
// continuations of the n-gram lists, smoothed by interpolated relative discounting (the lists are
// the most frequent n-grams only, so every context keeps the mass its listed continuations do not
// cover for the shorter contexts). Words are matched by their lower-cased key; ids follow the
// keys' order, so the words that begin with a prefix are one range of ids.
//
// The model stays loaded for the whole run, so it is held in a few flat arrays: the keys in one
// UTF-16 block (found by binary search, as they are sorted), only the display forms that differ
// from their key, and the continuations of all contexts one after another.
class NgramModel
{
public:
    // The file the build tool writes: magic, version, language, unknown-word mass, the words with
    // their display form and blended count, then bigram and trigram counts over word ids.
    static constexpr quint32 FileMagic = 0x434C4D31; // "CLM1"
    static constexpr quint32 FileVersion = 1;

    // A probability split as a sparse part per word id plus a weight on the unigram distribution.
    struct Conditional {
        std::vector<std::pair<int, double>> sparse; // ids may repeat: their parts add up
        double unigramWeight = 1.0;
    };

    bool load(const QString &path, QString *error = nullptr);
    bool loadFromData(const QByteArray &bytes, QString *error = nullptr);

    bool isEmpty() const { return m_keyStart.size() < 2; }
    QString language() const { return m_language; }
    int wordCount() const { return isEmpty() ? 0 : int(m_keyStart.size() - 1); }
    // Valid while the model lives.
    QStringView keyView(int id) const
    {
        return QStringView(m_keys).mid(m_keyStart[size_t(id)], m_keyStart[size_t(id) + 1] - m_keyStart[size_t(id)]);
    }
    QString key(int id) const { return keyView(id).toString(); }
    QString display(int id) const { return displayView(id).toString(); }
    // Valid while the model lives.
    QStringView displayView(int id) const;
    double unigram(int id) const { return m_unigram[size_t(id)]; }
    // Probability of a word outside the list (spelled out by the letter model).
    double unknownMass() const { return m_unknownMass; }
    // Sum of the unigram probabilities of ids [begin, end).
    double unigramSum(int begin, int end) const
    {
        return m_unigramPrefix[size_t(end)] - m_unigramPrefix[size_t(begin)];
    }
    // Id of a lower-cased key, or -1.
    int idOf(QStringView key) const;
    // The ids whose key begins with the lower-cased prefix.
    std::pair<int, int> prefixRange(QStringView prefix) const;
    // Ids ordered by falling unigram probability.
    const std::vector<int> &byFrequency() const { return m_byFrequency; }
    // P(w | context) for the last two ids of context (-1: unknown word, which cuts the context).
    Conditional conditional(std::span<const int> context) const;

private:
    // The continuations of every context of one order: context keys sorted, each with the mass
    // left for the shorter context and its range of (id, probability) entries in file order.
    struct ContinuationTable {
        std::vector<quint64> contexts;
        std::vector<quint32> start; // contexts.size() + 1
        std::vector<double> backoff;
        std::vector<int> ids;
        std::vector<double> probabilities;

        // Index of the context, or -1.
        int find(quint64 context) const;
    };
    struct Entry {
        quint64 context;
        int id;
        double count;
    };
    static quint64 pairKey(int u, int v) { return (quint64(quint32(u)) << 32) | quint32(v); }
    // Groups entries by context (keeping their order within one) with their raw counts.
    static ContinuationTable group(std::vector<Entry> entries);
    // Turns a context's counts into probabilities given the context's own count.
    static void discount(ContinuationTable &table, int index, double contextCount);

    QString m_language;
    QString m_keys;                  // every key, one after another
    std::vector<quint32> m_keyStart; // wordCount() + 1
    // The display forms that are not their key: ids sorted, their text one after another.
    std::vector<int> m_displayIds;
    QString m_displays;
    std::vector<quint32> m_displayStart;
    std::vector<double> m_unigram, m_unigramPrefix;
    std::vector<int> m_byFrequency;
    double m_unknownMass = 1.0;
    ContinuationTable m_bigrams, m_trigrams;
};
