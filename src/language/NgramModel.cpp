/*
 * Loads the compiled word model and answers from it: ids of words and prefixes, display forms, and
 * the distribution of the next word after up to two words of context. loadFromData() reads and
 * checks everything in local variables before it changes a member, so a load that reports failure
 * leaves the earlier model in place. Bigram and trigram continuations are grouped by context and
 * turned from counts into discounted probabilities. conditional() joins the orders by passing down
 * the share that each context's discount left over.
 */
#include "NgramModel.h"

#include "BigEndianReader.h"

#include <QFile>

#include <algorithm>
#include <numeric>

namespace {

// Share of a context's count that its listed continuations give up to the shorter context even
// when they cover it all: the lists never hold every continuation.
constexpr double RelativeDiscount = 0.15;

// Returns false so that a caller can report and leave in one statement; error may be null.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool NgramModel::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    // Read through a mapping: a copy on the heap would stay resident once freed.
    const qint64 size = file.size();
    if (uchar *mapped = size > 0 ? file.map(0, size) : nullptr) {
        // fromRawData() does not copy, so the bytes are gone after unmap() and nothing loaded may
        // still point into them.
        const bool loaded = loadFromData(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size), error);
        file.unmap(mapped);
        return loaded;
    }
    // Empty files and files that cannot be mapped are read the ordinary way.
    return loadFromData(file.readAll(), error);
}

bool NgramModel::loadFromData(const QByteArray &bytes, QString *error)
{
    BigEndianReader in(bytes);
    const quint32 magic = in.readUInt32();
    const quint32 version = in.readUInt32();
    const QString language = in.readString();
    const double unknown = in.readDouble();
    const quint32 words = in.readUInt32();
    if (!in.ok() || magic != FileMagic || version != FileVersion)
        return fail(error, QStringLiteral("not a language model"));
    // The negated comparison refuses NaN as well. unknown must stay below 1 because the listed
    // words share 1 - unknown.
    if (words > 2'000'000 || !(unknown >= 0) || unknown >= 1)
        return fail(error, QStringLiteral("damaged language model"));

    QString keys, displays;
    std::vector<quint32> keyStart{0}, displayStart{0};
    std::vector<int> displayIds;
    std::vector<double> counts(words);
    keyStart.reserve(size_t(words) + 1);
    for (quint32 i = 0; i < words && in.ok(); ++i) {
        const QString display = in.readString();
        counts[i] = in.readDouble();
        const QString key = display.toLower();
        // Ids are positions in key order, and the binary searches in idOf() and prefixRange()
        // would miss words if the keys were not sorted. Equal keys are let through.
        if (i > 0 && key < QStringView(keys).mid(keyStart[i - 1]))
            return fail(error, QStringLiteral("damaged language model"));
        keys += key;
        keyStart.push_back(quint32(keys.size()));
        // A display form is stored just for words where it differs from the key. displayIds
        // ascends with i, which displayView() needs for its search.
        if (display != key) {
            displayIds.push_back(int(i));
            displays += display;
            displayStart.push_back(quint32(displays.size()));
        }
    }
    if (!in.ok() || keyStart.size() != size_t(words) + 1)
        return fail(error, QStringLiteral("damaged language model"));
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    if (!(total > 0))
        return fail(error, QStringLiteral("empty language model"));

    std::vector<Entry> entries[2];
    for (int order = 2; order <= 3; ++order) {
        const quint32 count = in.readUInt32();
        // Every entry takes at least 12 bytes: a count past what the file holds is damage.
        if (count > quint32(bytes.size() / 12))
            return fail(error, QStringLiteral("damaged language model"));
        std::vector<Entry> &list = entries[order - 2];
        list.reserve(count);
        for (quint32 e = 0; e < count && in.ok(); ++e) {
            // For a bigram ids[2] stays 0 and passes the range check, since a total above 0 means
            // there is at least one word.
            quint32 ids[3] = {};
            for (int k = 0; k < order; ++k)
                ids[k] = in.readUInt32();
            const double n = in.readDouble();
            if (!in.ok())
                break;
            if (ids[0] >= words || ids[1] >= words || ids[2] >= words || !(n > 0))
                return fail(error, QStringLiteral("damaged language model"));
            if (order == 2)
                list.push_back({quint64(ids[0]), int(ids[1]), n});
            else
                list.push_back({pairKey(int(ids[0]), int(ids[1])), int(ids[2]), n});
        }
    }
    if (!in.ok())
        return fail(error, QStringLiteral("damaged language model"));

    m_language = language;
    m_unknownMass = unknown;
    keys.squeeze();
    displays.squeeze();
    m_keys = std::move(keys);
    m_keyStart = std::move(keyStart);
    m_displays = std::move(displays);
    m_displayStart = std::move(displayStart);
    m_displayIds = std::move(displayIds);
    m_unigram.assign(words, 0.0);
    m_unigramPrefix.assign(words + 1, 0.0);
    for (quint32 i = 0; i < words; ++i) {
        m_unigram[i] = counts[i] / total * (1.0 - unknown);
        // Running sums: the mass of the ids from begin up to, but not including, end is
        // m_unigramPrefix[end] - m_unigramPrefix[begin].
        m_unigramPrefix[i + 1] = m_unigramPrefix[i] + m_unigram[i];
    }
    m_byFrequency.resize(words);
    std::iota(m_byFrequency.begin(), m_byFrequency.end(), 0);
    // Stable, so words of equal probability stay in key order.
    std::stable_sort(m_byFrequency.begin(), m_byFrequency.end(),
                     [&](int a, int b) { return m_unigram[size_t(a)] > m_unigram[size_t(b)]; });

    // A context's count is its own entry one order down (the last one listed, should a damaged
    // file list it twice); a context missing there has at least the count of its continuations.
    m_bigrams = group(std::move(entries[0]));
    m_trigrams = group(std::move(entries[1]));
    // Trigrams come first because their context counts are read from m_bigrams.probabilities,
    // which holds raw counts until the loop after this one discounts them. The high half of a
    // context is its first word, the low half its second.
    for (int t = 0; t < int(m_trigrams.contexts.size()); ++t) {
        const quint64 context = m_trigrams.contexts[size_t(t)];
        double contextCount = 0;
        if (const int b = m_bigrams.find(context >> 32); b >= 0) {
            const int v = int(quint32(context));
            for (quint32 e = m_bigrams.start[size_t(b)]; e < m_bigrams.start[size_t(b) + 1]; ++e)
                if (m_bigrams.ids[e] == v)
                    contextCount = m_bigrams.probabilities[e];
        }
        discount(m_trigrams, t, contextCount);
    }
    for (int b = 0; b < int(m_bigrams.contexts.size()); ++b)
        discount(m_bigrams, b, counts[size_t(m_bigrams.contexts[size_t(b)])]);
    return true;
}

// Leaves raw counts in probabilities and 1 in each backoff, as discount() expects to find them.
// The stable sort keeps a context's continuations in file order.
NgramModel::ContinuationTable NgramModel::group(std::vector<Entry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.context < b.context; });
    ContinuationTable table;
    table.ids.reserve(entries.size());
    table.probabilities.reserve(entries.size());
    for (const Entry &entry : entries) {
        if (table.contexts.empty() || table.contexts.back() != entry.context) {
            table.contexts.push_back(entry.context);
            table.start.push_back(quint32(table.ids.size()));
        }
        table.ids.push_back(entry.id);
        table.probabilities.push_back(entry.count);
    }
    table.start.push_back(quint32(table.ids.size()));
    table.backoff.assign(table.contexts.size(), 1.0);
    table.contexts.shrink_to_fit();
    table.start.shrink_to_fit();
    return table;
}

// Overwrites the raw counts of one context with probabilities, so it may run once per context.
// Counts of 60 and 40 in a context counted 200 times become 60 * 0.85 / 200 = 0.255 and 0.17,
// which leaves a backoff of 0.575.
void NgramModel::discount(ContinuationTable &table, int index, double contextCount)
{
    const quint32 begin = table.start[size_t(index)], end = table.start[size_t(index) + 1];
    double listed = 0;
    for (quint32 e = begin; e < end; ++e)
        listed += table.probabilities[e];
    // Taking the larger one holds the listed probabilities to 0.85 in all, even when the
    // continuations add up to more than the context's own count.
    const double denominator = std::max(contextCount, listed);
    double &backoff = table.backoff[size_t(index)];
    for (quint32 e = begin; e < end; ++e) {
        double &p = table.probabilities[e];
        p = p * (1.0 - RelativeDiscount) / denominator;
        backoff -= p;
    }
}

int NgramModel::ContinuationTable::find(quint64 context) const
{
    const auto it = std::lower_bound(contexts.begin(), contexts.end(), context);
    return it != contexts.end() && *it == context ? int(it - contexts.begin()) : -1;
}

QStringView NgramModel::displayView(int id) const
{
    const auto it = std::lower_bound(m_displayIds.begin(), m_displayIds.end(), id);
    if (it == m_displayIds.end() || *it != id)
        return keyView(id);
    const size_t i = size_t(it - m_displayIds.begin());
    return QStringView(m_displays).mid(m_displayStart[i], m_displayStart[i + 1] - m_displayStart[i]);
}

int NgramModel::idOf(QStringView key) const
{
    // The last of equal keys, as a table filled in id order would keep.
    int low = 0, high = wordCount();
    // Ends with low at the first key greater than the one sought, so a match can only be at low -
    // 1.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (key.compare(keyView(middle)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low > 0 && keyView(low - 1) == key ? low - 1 : -1;
}

// Gives a half-open range of ids. For the keys can, car, cat and dog, the prefix "ca" stops the
// first search at 0 and the second at 3, giving {0, 3}; without a match both ends are equal. The
// prefix must be lower-cased like the keys.
std::pair<int, int> NgramModel::prefixRange(QStringView prefix) const
{
    const int words = wordCount();
    int low = 0, high = words;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (keyView(middle).compare(prefix) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    const int begin = low;
    if (prefix.isEmpty())
        return {begin, words};
    high = words;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // From begin on, the keys with the prefix stand before all others, so this test can steer
        // a binary search.
        if (keyView(middle).startsWith(prefix))
            low = middle + 1;
        else
            high = middle;
    }
    return {begin, low};
}

// A word's probability is the sum of its sparse entries plus unigramWeight times its unigram
// probability; an id can appear once from each order, and both parts count. A negative last id
// leaves the unigram alone, and a negative id before it rules out just the trigram.
NgramModel::Conditional NgramModel::conditional(std::span<const int> context) const
{
    Conditional result;
    const int v = context.empty() ? -1 : context.back();
    const int u = context.size() < 2 ? -1 : context[context.size() - 2];
    double weight = 1.0;
    if (u >= 0 && v >= 0) {
        if (const int t = m_trigrams.find(pairKey(u, v)); t >= 0) {
            for (quint32 e = m_trigrams.start[size_t(t)]; e < m_trigrams.start[size_t(t) + 1]; ++e)
                result.sparse.push_back({m_trigrams.ids[e], m_trigrams.probabilities[e]});
            weight = m_trigrams.backoff[size_t(t)];
        }
    }
    if (v >= 0) {
        if (const int b = m_bigrams.find(quint64(v)); b >= 0) {
            for (quint32 e = m_bigrams.start[size_t(b)]; e < m_bigrams.start[size_t(b) + 1]; ++e)
                result.sparse.push_back({m_bigrams.ids[e], weight * m_bigrams.probabilities[e]});
            // With a trigram backoff of 0.4, a bigram probability of 0.2 adds 0.08, and a bigram
            // backoff of 0.5 leaves the unigram a weight of 0.2.
            weight *= m_bigrams.backoff[size_t(b)];
        }
    }
    result.unigramWeight = weight;
    return result;
}
