#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <span>
#include <utility>
#include <vector>

// The shipped word model: words with their unigram probability, and the bigram and trigram
// continuations of the n-gram lists, smoothed by interpolated relative discounting (the lists are
// the most frequent n-grams only, so every context keeps the mass its listed continuations do not
// cover for the shorter contexts). Words are matched by their lower-cased key; ids follow the
// keys' order, so the words that begin with a prefix are one range of ids.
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

    bool isEmpty() const { return m_keys.empty(); }
    QString language() const { return m_language; }
    int wordCount() const { return int(m_keys.size()); }
    const QString &key(int id) const { return m_keys[size_t(id)]; }
    const QString &display(int id) const { return m_displays[size_t(id)]; }
    double unigram(int id) const { return m_unigram[size_t(id)]; }
    // Probability of a word outside the list (spelled out by the letter model).
    double unknownMass() const { return m_unknownMass; }
    // Sum of the unigram probabilities of ids [begin, end).
    double unigramSum(int begin, int end) const
    {
        return m_unigramPrefix[size_t(end)] - m_unigramPrefix[size_t(begin)];
    }
    // Id of a lower-cased key, or -1.
    int idOf(const QString &key) const { return m_ids.value(key, -1); }
    // The ids whose key begins with the lower-cased prefix.
    std::pair<int, int> prefixRange(const QString &prefix) const;
    // Ids ordered by falling unigram probability.
    const std::vector<int> &byFrequency() const { return m_byFrequency; }
    // P(w | context) for the last two ids of context (-1: unknown word, which cuts the context).
    Conditional conditional(std::span<const int> context) const;

private:
    struct Continuations {
        double backoff = 1.0; // mass left for the shorter context
        std::vector<std::pair<int, double>> next;
    };
    static quint64 pairKey(int u, int v) { return (quint64(quint32(u)) << 32) | quint32(v); }

    QString m_language;
    std::vector<QString> m_keys, m_displays;
    std::vector<double> m_unigram, m_unigramPrefix;
    std::vector<int> m_byFrequency;
    QHash<QString, int> m_ids;
    double m_unknownMass = 1.0;
    QHash<int, Continuations> m_bigrams;
    QHash<quint64, Continuations> m_trigrams;
};
