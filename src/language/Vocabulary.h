#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>
#include <vector>

// The word lists suggestions come from: the main vocabulary file, then the user vocabulary
// file, then the words learnt during the run. Their order is the ranking. Words match a prefix
// without regard to case (full Unicode upper-casing) and are given back as written.
//
// A vocabulary may hold a million words, and the list is looked up on every key. The words are
// kept as one UTF-8 block and reached through an index sorted by their upper-cased form, so a
// lookup costs a binary search plus a best-first walk over the lowest word numbers in the
// matching range: its results are exactly those of scanning every word in order.
class Vocabulary
{
public:
    // Longest word (in characters) a vocabulary line may hold. A longer line is no word: shown as
    // a suggestion it would take seconds to lay out at every key.
    static constexpr int kMaxWordCharacters = 255;

    // Replaces the contents by the words of the two files; a file that cannot be read counts as
    // empty. Lines end at CR, LF or CR LF; blank lines are no words; lines longer than
    // kMaxWordCharacters are skipped, and logged once per file.
    void load(const QString &mainFile, const QString &userFile);
    // Replaces the contents by words given as text (the contents of the two files).
    void loadFromData(QByteArray mainData, QByteArray userData);

    // The first `limit` words, in vocabulary order, whose upper-cased form begins with the
    // upper-cased prefix (a word equal to the prefix counts). An empty prefix matches nothing.
    QStringList matches(const QString &prefix, int limit) const;

    // Whether a word with the same upper-cased form is known.
    bool contains(const QString &word) const;
    // Appends a word learnt during the run (after every other word) and to the user list.
    void addWord(const QString &word);

    // The lines of the user file followed by the words learnt during the run: what the user
    // vocabulary file holds after a save.
    const QStringList &userLines() const { return m_userLines; }
    // Lines of the last load skipped for being longer than any word.
    int skippedLines() const { return m_skippedMainLines + m_skippedUserLines; }
    // Number of words (file words and learnt words).
    int size() const { return int(m_sorted.size() + m_learnt.size()); }
    // Bytes held for the words and the index (for the benchmarks).
    size_t memoryUsage() const;

    static QString upper(const QString &word) { return word.toUpper(); }

private:
    // The upper-cased form of word id as UTF-8: stored for words with letters outside ASCII,
    // folded on the fly for the others.
    struct Key {
        const char *data;
        int size;
        bool fold; // ASCII letters still to be upper-cased
        char at(int i) const;
    };

    void appendWord(std::string_view utf8);
    int appendLines(const QByteArray &data, bool user); // the number of lines skipped
    void buildIndex();
    Key keyOf(uint32_t id) const;
    static int comparePrefix(const Key &key, std::string_view prefix);
    static int compareKeys(const Key &a, const Key &b);
    QString wordAt(uint32_t id) const;

    // Word i is m_text[m_start[i] & ~UpperFlag, m_start[i + 1]); with UpperFlag set the record
    // is the word, a NUL, and its upper-cased form.
    static constexpr uint32_t UpperFlag = 0x80000000u;
    QByteArray m_text;
    std::vector<uint32_t> m_start;
    std::vector<uint32_t> m_sorted; // word numbers ordered by upper-cased form, then number
    // Lowest word number per block of m_sorted, as a binary tree (root 1, leaves from m_leaves).
    std::vector<uint32_t> m_blockMin;
    size_t m_leaves = 0;

    QStringList m_learnt; // words added during the run, in order
    QSet<QString> m_learntUpper;
    QStringList m_userLines;
    int m_skippedMainLines = 0;
    int m_skippedUserLines = 0;
};
