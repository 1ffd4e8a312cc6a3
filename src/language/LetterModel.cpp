#include "LetterModel.h"

namespace {
constexpr char32_t Start = U'^';
}

void LetterModel::train(const QStringList &words)
{
    m_trigram.clear();
    m_bigram.clear();
    m_unigram = {};
    for (const QString &word : words) {
        char32_t a = Start, b = Start;
        QList<uint> letters = word.toUcs4();
        letters << WordEnd;
        for (const uint letter : letters) {
            const char32_t c = letter;
            Counts &tri = m_trigram[history(a, b)];
            tri.next[c] += 1;
            tri.total += 1;
            Counts &bi = m_bigram[b];
            bi.next[c] += 1;
            bi.total += 1;
            m_unigram.next[c] += 1;
            m_unigram.total += 1;
            a = b;
            b = c;
        }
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
