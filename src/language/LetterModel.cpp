#include "LetterModel.h"

#include <unordered_map>

namespace {
constexpr char32_t Start = U'^';
}

void LetterModel::train(const QStringList &words)
{
    // Counted in flat tables first and spread into the per-history tables once: three nested
    // look-ups per letter made training most of a model's load time. Code points take 21 bits.
    std::unordered_map<quint64, quint32> trigrams, bigrams;
    std::unordered_map<char32_t, quint32> unigrams;
    trigrams.reserve(1 << 14);
    bigrams.reserve(1 << 11);
    const auto count = [&](char32_t a, char32_t b, char32_t c) {
        ++trigrams[(quint64(a) << 42) | (quint64(b) << 21) | c];
        ++bigrams[(quint64(b) << 21) | c];
        ++unigrams[c];
    };
    for (const QString &word : words) {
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
            count(a, b, c);
            a = b;
            b = c;
        }
        count(a, b, WordEnd);
    }
    constexpr quint64 kLetter = (1u << 21) - 1;
    m_trigram.clear();
    m_bigram.clear();
    m_unigram = {};
    m_trigram.reserve(qsizetype(trigrams.size() / 4));
    for (const auto &[key, n] : trigrams) {
        Counts &tri = m_trigram[history(char32_t(key >> 42), char32_t((key >> 21) & kLetter))];
        tri.next.insert(char32_t(key & kLetter), n);
        tri.total += n;
    }
    for (const auto &[key, n] : bigrams) {
        Counts &bi = m_bigram[char32_t(key >> 21)];
        bi.next.insert(char32_t(key & kLetter), n);
        bi.total += n;
    }
    for (const auto &[letter, n] : unigrams) {
        m_unigram.next.insert(letter, n);
        m_unigram.total += n;
    }
}

double LetterModel::witten(const Counts *counts, char32_t next, double lower)
{
    if (!counts || counts->total <= 0)
        return lower;
    const double types = double(counts->next.size());
    return (counts->next.value(next, 0.0) + types * lower) / (counts->total + types);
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
    const double symbols = double(m_unigram.next.size()) + 1;
    const double p1 = (m_unigram.next.value(next, 0.0) + 1) / (m_unigram.total + symbols);
    const auto bi = m_bigram.constFind(b);
    const double p2 = witten(bi == m_bigram.cend() ? nullptr : &*bi, next, p1);
    const auto tri = m_trigram.constFind(history(a, b));
    return witten(tri == m_trigram.cend() ? nullptr : &*tri, next, p2);
}

double LetterModel::prefixProbability(QStringView prefix) const
{
    double p = 1.0;
    qsizetype i = 0;
    for (const uint letter : prefix.toUcs4()) {
        p *= probability(prefix.left(i), letter);
        i += QChar::requiresSurrogates(letter) ? 2 : 1;
    }
    return p;
}
