#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The words and word sequences the user has written: counts of words, and of the words that
// followed one or two words, with absolute discounting between the orders. Bounded in size (past
// the bounds nothing new is added, counts still grow). Saved in a small file of its own: magic,
// version, the counts, and a checksum, so that a damaged or foreign file is recognised and ignored.
class UserModel
{
public:
    static constexpr int MaxWords = 250'000;
    static constexpr int MaxSequences = 1'000'000;

    // The continuations the user wrote after a context: counts per user word id, and their total.
    struct Continuations {
        const QHash<int, double> *next = nullptr;
        double total = 0;
    };

    // Learns word after the context words (oldest first, the last two count); case is folded,
    // the first spelling is kept.
    void learn(const QStringList &context, const QString &word);
    // Takes back one learn() of the same word after the same context (an undone selection); a
    // word whose count falls to nothing is no longer offered.
    void unlearn(const QStringList &context, const QString &word);
    void clear();

    int wordCount() const { return int(m_keys.size()); }
    double tokenCount() const { return m_tokens; }
    int idOf(const QString &key) const { return m_ids.value(key, -1); }
    const QString &key(int id) const { return m_keys[size_t(id)]; }
    const QString &display(int id) const { return m_displays[size_t(id)]; }
    // count(w) / (tokens + words): the user's unigram, leaving room for words not learnt yet.
    double unigram(int id) const;
    // Ids of the most frequent words, most frequent first (at most TopWords).
    static constexpr int TopWords = 200;
    const std::vector<int> &topWords() const { return m_top; }
    // Positions in key order of the words that begin with the lower-cased prefix.
    std::pair<int, int> prefixRange(const QString &prefix) const;
    int idAt(int position) const { return m_sorted[size_t(position)]; }
    double unigramSum(int beginPosition, int endPosition) const;
    // After the last two ids of context, and after the last one (absent: no next).
    Continuations afterTwo(const std::vector<int> &context) const;
    Continuations afterOne(const std::vector<int> &context) const;

    QByteArray serialise(const QString &language) const;
    // False (and the model left empty) for a damaged or foreign file.
    bool deserialise(const QByteArray &bytes, const QString &language);

private:
    static quint64 pairKey(int u, int v) { return (quint64(quint32(u)) << 32) | quint32(v); }
    int addWord(const QString &display);
    void rebuildSums() const;
    void raiseInTop(int id);

    std::vector<QString> m_keys, m_displays;
    std::vector<double> m_counts;
    QHash<QString, int> m_ids;
    std::vector<int> m_sorted; // ids in key order
    double m_tokens = 0;
    int m_sequences = 0;
    QHash<int, QHash<int, double>> m_bigrams;
    QHash<quint64, QHash<int, double>> m_trigrams;
    mutable std::vector<double> m_prefixSums; // over m_sorted, rebuilt after learning
    mutable bool m_sumsStale = true;
    std::vector<int> m_top; // kept sorted by falling count as words are learnt
};
