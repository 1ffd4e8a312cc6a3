/*
 * Learns spelling from a word list and gives the chance of each next letter. Training counts every
 * letter after the two, one and no letters before it, then packs the counts into three sorted flat
 * tables that replace those of an earlier training. A query starts from the add-one unigram and
 * refines it with the bigram and then the trigram table. It has to pad and decode a word just as
 * training does, or it looks up histories that were not counted.
 */
#include "LetterModel.h"

#include <algorithm>
#include <unordered_map>

namespace {
constexpr char32_t Start = U'^';
// Code points take 21 bits.
constexpr int LetterBits = 21;
constexpr quint64 LetterMask = (quint64(1) << LetterBits) - 1;
} // namespace

void LetterModel::train(const QStringList &words)
{
    train(int(words.size()), [&words](int i) { return QStringView(words[i]); });
}

void LetterModel::train(int count, const std::function<QStringView(int)> &wordAt)
{
    // Counted in hash tables, then kept sorted: a table per history cost more than the counts.
    std::unordered_map<quint64, quint32> trigrams, bigrams, unigrams;
    trigrams.reserve(1 << 14);
    bigrams.reserve(1 << 11);
    // Packs three 21-bit code points into 63 bits, the oldest highest, so that sorting by key
    // groups equal histories. The word "ab" is added as (^, ^, a), (^, a, b) and (a, b, WordEnd).
    const auto add = [&](char32_t a, char32_t b, char32_t c) {
        ++trigrams[(quint64(a) << 2 * LetterBits) | (quint64(b) << LetterBits) | c];
        ++bigrams[(quint64(b) << LetterBits) | c];
        ++unigrams[c];
    };
    for (int w = 0; w < count; ++w) {
        const QStringView word = wordAt(w);
        char32_t a = Start, b = Start;
        const QChar *text = word.constData();
        const qsizetype length = word.size();
        for (qsizetype i = 0; i < length; ++i) {
            char32_t c = text[i].unicode();
            // Decoded as toUcs4() decodes what is asked of the model: a lone half is U+FFFD.
            if (text[i].isHighSurrogate() && i + 1 < length && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
            else if (text[i].isSurrogate())
                c = QChar::ReplacementCharacter;
            add(a, b, c);
            a = b;
            b = c;
        }
        add(a, b, WordEnd);
    }
    m_trigram = tableOf({trigrams.begin(), trigrams.end()});
    m_bigram = tableOf({bigrams.begin(), bigrams.end()});
    m_unigram = tableOf({unigrams.begin(), unigrams.end()});
}

LetterModel::CountTable LetterModel::tableOf(std::vector<std::pair<quint64, quint32>> counted)
{
    std::sort(counted.begin(), counted.end());
    CountTable table;
    table.letters.reserve(counted.size());
    table.counts.reserve(counted.size());
    // Sorted keys bring a history's letters together in ascending order, which the binary searches
    // in find() and count() rely on.
    for (const auto &[key, n] : counted) {
        const quint64 history = key >> LetterBits;
        if (table.histories.empty() || table.histories.back() != history) {
            table.histories.push_back(history);
            table.start.push_back(quint32(table.letters.size()));
            table.totals.push_back(0);
        }
        table.letters.push_back(char32_t(key & LetterMask));
        table.counts.push_back(n);
        table.totals.back() += n;
    }
    // A closing offset, so that start[index + 1] also works for the last history.
    table.start.push_back(quint32(table.letters.size()));
    table.histories.shrink_to_fit();
    table.start.shrink_to_fit();
    table.totals.shrink_to_fit();
    return table;
}

int LetterModel::CountTable::find(quint64 history) const
{
    const auto it = std::lower_bound(histories.begin(), histories.end(), history);
    return it != histories.end() && *it == history ? int(it - histories.begin()) : -1;
}

double LetterModel::CountTable::count(int index, char32_t next) const
{
    const auto begin = letters.begin() + start[size_t(index)];
    const auto end = letters.begin() + start[size_t(index) + 1];
    const auto it = std::lower_bound(begin, end, next);
    return it != end && *it == next ? double(counts[size_t(it - letters.begin())]) : 0.0;
}

// A history followed by many different letters leans more on the lower order. With a seen 3 times,
// b once and lower = 0.3, a gets (3 + 2 * 0.3) / (4 + 2) = 0.6. An unseen history hands lower on
// unchanged.
double LetterModel::witten(const CountTable &table, int index, char32_t next, double lower)
{
    if (index < 0 || table.totals[size_t(index)] <= 0)
        return lower;
    const double types = table.types(index);
    return (table.count(index, next) + types * lower) / (table.totals[size_t(index)] + types);
}

double LetterModel::probability(QStringView wordSoFar, char32_t next) const
{
    char32_t a = Start, b = Start;
    const QList<uint> letters = wordSoFar.toUcs4();
    if (!letters.isEmpty())
        b = letters.back();
    if (letters.size() >= 2)
        a = letters[letters.size() - 2];
    // Add-one over the symbols seen plus one for any other.
    const int unigram = m_unigram.find(0);
    const double symbols = (unigram < 0 ? 0.0 : m_unigram.types(unigram)) + 1;
    const double total = unigram < 0 ? 0.0 : m_unigram.totals[size_t(unigram)];
    // With 3 different symbols counted 10 times in all, one seen 4 times gets 5 / 14 and an unseen
    // one 1 / 14, so no letter comes out as 0.
    const double p1 = ((unigram < 0 ? 0.0 : m_unigram.count(unigram, next)) + 1) / (total + symbols);
    const double p2 = witten(m_bigram, m_bigram.find(b), next, p1);
    return witten(m_trigram, m_trigram.find((quint64(a) << LetterBits) | b), next, p2);
}

double LetterModel::prefixProbability(QStringView prefix) const
{
    double p = 1.0;
    qsizetype i = 0;
    for (const uint letter : prefix.toUcs4()) {
        p *= probability(prefix.left(i), letter);
        // i counts UTF-16 units, as left() does, so a letter that needs a surrogate pair moves it
        // by two.
        i += QChar::requiresSurrogates(letter) ? 2 : 1;
    }
    return p;
}
