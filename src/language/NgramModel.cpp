#include "NgramModel.h"

#include "BigEndianReader.h"

#include <QFile>

#include <algorithm>
#include <numeric>

namespace {

// Share of a context's count that its listed continuations give up to the shorter context even
// when they cover it all: the lists never hold every continuation.
constexpr double RelativeDiscount = 0.15;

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
    if (words > 2'000'000 || !(unknown >= 0) || unknown >= 1)
        return fail(error, QStringLiteral("damaged language model"));

    std::vector<QString> displays(words), keys(words);
    std::vector<double> counts(words);
    for (quint32 i = 0; i < words && in.ok(); ++i) {
        displays[i] = in.readString();
        counts[i] = in.readDouble();
        keys[i] = displays[i].toLower();
    }
    if (!in.ok() || !std::is_sorted(keys.begin(), keys.end()))
        return fail(error, QStringLiteral("damaged language model"));
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    if (!(total > 0))
        return fail(error, QStringLiteral("empty language model"));

    QHash<int, std::vector<std::pair<int, double>>> bigrams;
    QHash<quint64, std::vector<std::pair<int, double>>> trigrams;
    QHash<quint64, double> bigramCount;
    for (int order = 2; order <= 3; ++order) {
        const quint32 entries = in.readUInt32();
        // Every entry takes at least 12 bytes: a count past what the file holds is damage.
        if (entries > quint32(bytes.size() / 12))
            return fail(error, QStringLiteral("damaged language model"));
        if (order == 2) {
            bigrams.reserve(qsizetype(entries / 4));
            bigramCount.reserve(qsizetype(entries));
        } else {
            trigrams.reserve(qsizetype(entries / 2));
        }
        for (quint32 e = 0; e < entries && in.ok(); ++e) {
            quint32 ids[3] = {};
            for (int k = 0; k < order; ++k)
                ids[k] = in.readUInt32();
            const double count = in.readDouble();
            if (!in.ok())
                break;
            if (ids[0] >= words || ids[1] >= words || ids[2] >= words || !(count > 0))
                return fail(error, QStringLiteral("damaged language model"));
            if (order == 2) {
                bigrams[int(ids[0])].push_back({int(ids[1]), count});
                bigramCount.insert(pairKey(int(ids[0]), int(ids[1])), count);
            } else {
                trigrams[pairKey(int(ids[0]), int(ids[1]))].push_back({int(ids[2]), count});
            }
        }
    }
    if (!in.ok())
        return fail(error, QStringLiteral("damaged language model"));

    m_language = language;
    m_unknownMass = unknown;
    m_keys = std::move(keys);
    m_displays = std::move(displays);
    m_unigram.resize(words);
    m_unigramPrefix.assign(words + 1, 0.0);
    m_ids.clear();
    m_ids.reserve(qsizetype(words));
    for (quint32 i = 0; i < words; ++i) {
        m_unigram[i] = counts[i] / total * (1.0 - unknown);
        m_unigramPrefix[i + 1] = m_unigramPrefix[i] + m_unigram[i];
        m_ids.insert(m_keys[i], int(i));
    }
    m_byFrequency.resize(words);
    std::iota(m_byFrequency.begin(), m_byFrequency.end(), 0);
    std::stable_sort(m_byFrequency.begin(), m_byFrequency.end(),
                     [&](int a, int b) { return m_unigram[size_t(a)] > m_unigram[size_t(b)]; });

    // A context's count is its own entry one order down; a context missing there has at least
    // the count of its listed continuations.
    auto build = [](std::vector<std::pair<int, double>> next, double contextCount) {
        double listed = 0;
        for (const auto &entry : next)
            listed += entry.second;
        const double denominator = std::max(contextCount, listed);
        Continuations result;
        for (auto &entry : next) {
            entry.second = entry.second * (1.0 - RelativeDiscount) / denominator;
            result.backoff -= entry.second;
        }
        result.next = std::move(next);
        return result;
    };
    m_bigrams.clear();
    for (auto it = bigrams.begin(); it != bigrams.end(); ++it)
        m_bigrams.insert(it.key(), build(std::move(it.value()), counts[size_t(it.key())]));
    m_trigrams.clear();
    for (auto it = trigrams.begin(); it != trigrams.end(); ++it)
        m_trigrams.insert(it.key(), build(std::move(it.value()), bigramCount.value(it.key(), 0.0)));
    return true;
}

std::pair<int, int> NgramModel::prefixRange(const QString &prefix) const
{
    const auto begin = std::lower_bound(m_keys.begin(), m_keys.end(), prefix);
    auto end = begin;
    if (prefix.isEmpty())
        end = m_keys.end();
    else
        end = std::partition_point(begin, m_keys.end(), [&](const QString &key) { return key.startsWith(prefix); });
    return {int(begin - m_keys.begin()), int(end - m_keys.begin())};
}

NgramModel::Conditional NgramModel::conditional(std::span<const int> context) const
{
    Conditional result;
    const int v = context.empty() ? -1 : context.back();
    const int u = context.size() < 2 ? -1 : context[context.size() - 2];
    double weight = 1.0;
    if (u >= 0 && v >= 0) {
        const auto it = m_trigrams.constFind(pairKey(u, v));
        if (it != m_trigrams.cend()) {
            for (const auto &[id, p] : it->next)
                result.sparse.push_back({id, p});
            weight = it->backoff;
        }
    }
    if (v >= 0) {
        const auto it = m_bigrams.constFind(v);
        if (it != m_bigrams.cend()) {
            for (const auto &[id, p] : it->next)
                result.sparse.push_back({id, weight * p});
            weight *= it->backoff;
        }
    }
    result.unigramWeight = weight;
    return result;
}
