/*
 * Keeps counts of words and of the words that follow them, and writes and restores them as one
 * checked block of bytes. Each new word gets the next free id, which indexes the parallel key,
 * display and count arrays and never changes while the model lives. Learning and unlearning adjust
 * the word's count, the token total, the frequent-word list and the two continuation tables
 * together. Lookups use either ids or positions in key order, and the two must not be mixed.
 * Cumulative sums are only marked stale on a change and recomputed at the next query.
 */
#include "UserModel.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

constexpr quint32 Magic = 0x434C5531; // "CLU1"
// Loading accepts exactly this number, so a changed payload layout needs a new one.
constexpr quint32 Version = 1;

} // namespace

void UserModel::clear()
{
    *this = UserModel();
}

// Gives the id of an existing word, or appends it with a count of zero. Once MaxWords is reached,
// an unlisted word yields -1, which callers must handle.
int UserModel::addWord(const QString &display)
{
    const QString key = display.toLower();
    int id = m_ids.value(key, -1);
    if (id >= 0 || int(m_keys.size()) >= MaxWords)
        return id;
    id = int(m_keys.size());
    m_keys.push_back(key);
    m_displays.push_back(display);
    m_counts.push_back(0);
    m_ids.insert(key, id);
    // Ids stay put, but positions from here on shift by one, so a range from prefixRange() holds
    // only until the next new word.
    const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), key,
                                     [&](int other, const QString &k) { return m_keys[size_t(other)] < k; });
    m_sorted.insert(at, id);
    return id;
}

void UserModel::learn(const QStringList &context, const QString &word)
{
    const int w = addWord(word);
    if (w < 0)
        return;
    m_counts[size_t(w)] += 1;
    m_tokens += 1;
    raiseInTop(w);
    // Every learnt token changes the common denominator, so all sums go stale, not just those
    // after this word.
    m_sumsStale = true;
    // Context words are registered with a zero count if new: being context does not make them
    // count as written here.
    const int v = context.isEmpty() ? -1 : addWord(context.back());
    const int u = context.size() < 2 ? -1 : addWord(context[context.size() - 2]);
    auto count = [&](QHash<int, double> &next) {
        if (!next.contains(w)) {
            // One limit covers pairs and triples together; a sequence already present still grows
            // once it is reached.
            if (m_sequences >= MaxSequences)
                return;
            ++m_sequences;
        }
        next[w] += 1;
    };
    if (v >= 0)
        count(m_bigrams[v]);
    if (u >= 0 && v >= 0)
        count(m_trigrams[pairKey(u, v)]);
}

void UserModel::unlearn(const QStringList &context, const QString &word)
{
    // Looks up without adding, so taking back an unknown word leaves no trace.
    const int w = idOf(word.toLower());
    if (w < 0 || m_counts[size_t(w)] < 1)
        return;
    m_counts[size_t(w)] -= 1;
    m_tokens -= 1;
    m_sumsStale = true;
    // A word without a count leaves the top list but keeps its id, since the tables and other ids
    // depend on it.
    if (m_counts[size_t(w)] < 1)
        m_top.erase(std::remove(m_top.begin(), m_top.end(), w), m_top.end());
    else
        // Its count fell: move it down past the words that now outnumber it.
        for (auto at = std::find(m_top.begin(), m_top.end(), w);
             at != m_top.end() && at + 1 != m_top.end() && m_counts[size_t(*(at + 1))] > m_counts[size_t(*at)]; ++at)
            std::iter_swap(at, at + 1);
    const int v = context.isEmpty() ? -1 : idOf(context.back().toLower());
    const int u = context.size() < 2 ? -1 : idOf(context[context.size() - 2].toLower());
    auto uncount = [&](auto &table, auto key) {
        const auto found = table.find(key);
        if (found == table.end() || !found->contains(w))
            return;
        double &n = (*found)[w];
        n -= 1;
        if (n < 1) {
            found->remove(w);
            --m_sequences;
            // Dropping the emptied context makes later lookups report no continuations at all.
            if (found->isEmpty())
                table.erase(found);
        }
    };
    if (v >= 0)
        uncount(m_bigrams, v);
    if (u >= 0 && v >= 0)
        uncount(m_trigrams, pairKey(u, v));
}

void UserModel::raiseInTop(int id)
{
    auto at = std::find(m_top.begin(), m_top.end(), id);
    if (at == m_top.end()) {
        // When the list is full, a newcomer must strictly outnumber the last word; a tie keeps the
        // one already there.
        if (int(m_top.size()) >= TopWords && m_counts[size_t(m_top.back())] >= m_counts[size_t(id)])
            return;
        if (int(m_top.size()) >= TopWords)
            m_top.pop_back();
        m_top.push_back(id);
        at = m_top.end() - 1;
    }
    // Its count grew: move it up past the words it now outnumbers.
    while (at != m_top.begin() && m_counts[size_t(*(at - 1))] < m_counts[size_t(*at)]) {
        std::iter_swap(at - 1, at);
        --at;
    }
}

// With counts 2, 1 and 0 there are 3 tokens and 3 words, so the results are 2/6, 1/6 and 0, and
// half the mass stays free for other words.
double UserModel::unigram(int id) const
{
    return m_counts[size_t(id)] / (m_tokens + double(m_keys.size()));
}

std::pair<int, int> UserModel::prefixRange(const QString &prefix) const
{
    const auto less = [&](int id, const QString &k) { return m_keys[size_t(id)] < k; };
    const auto begin = std::lower_bound(m_sorted.begin(), m_sorted.end(), prefix, less);
    // Words sharing a prefix are adjacent in key order, starting at the first key not below it. An
    // empty prefix gives the whole range.
    const auto end =
        std::partition_point(begin, m_sorted.end(), [&](int id) { return m_keys[size_t(id)].startsWith(prefix); });
    return {int(begin - m_sorted.begin()), int(end - m_sorted.begin())};
}

void UserModel::rebuildSums() const
{
    // Entry i is the sum over the first i positions, so the extra leading zero lets any range be
    // one subtraction.
    m_prefixSums.assign(m_sorted.size() + 1, 0.0);
    const double denominator = m_tokens + double(m_keys.size());
    for (size_t i = 0; i < m_sorted.size(); ++i)
        m_prefixSums[i + 1] = m_prefixSums[i] + m_counts[size_t(m_sorted[i])] / denominator;
    m_sumsStale = false;
}

double UserModel::unigramSum(int beginPosition, int endPosition) const
{
    if (m_sumsStale)
        rebuildSums();
    return m_prefixSums[size_t(endPosition)] - m_prefixSums[size_t(beginPosition)];
}

namespace {

UserModel::Continuations continuations(const QHash<int, double> &next)
{
    UserModel::Continuations result;
    // Points into the model's own table, so the result must not be used after the model changes.
    result.next = &next;
    for (const double c : next)
        result.total += c;
    return result;
}

} // namespace

UserModel::Continuations UserModel::afterTwo(const std::vector<int> &context) const
{
    // A negative id would be packed into a key like any other, so unknown words are refused first.
    if (context.size() < 2 || context.back() < 0 || context[context.size() - 2] < 0)
        return {};
    const auto it = m_trigrams.constFind(pairKey(context[context.size() - 2], context.back()));
    return it == m_trigrams.cend() ? Continuations{} : continuations(*it);
}

UserModel::Continuations UserModel::afterOne(const std::vector<int> &context) const
{
    if (context.empty() || context.back() < 0)
        return {};
    const auto it = m_bigrams.constFind(context.back());
    return it == m_bigrams.cend() ? Continuations{} : continuations(*it);
}

QByteArray UserModel::serialise(const QString &language) const
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << language << quint32(m_keys.size());
    // Ids are not written: a word's place in this sequence is its id, which the tables below refer
    // to.
    for (size_t i = 0; i < m_keys.size(); ++i)
        out << m_displays[i] << m_counts[i];
    out << quint32(m_bigrams.size());
    for (auto it = m_bigrams.cbegin(); it != m_bigrams.cend(); ++it) {
        out << qint32(it.key()) << quint32(it->size());
        for (auto n = it->cbegin(); n != it->cend(); ++n)
            out << qint32(n.key()) << n.value();
    }
    out << quint32(m_trigrams.size());
    for (auto it = m_trigrams.cbegin(); it != m_trigrams.cend(); ++it) {
        out << quint64(it.key()) << quint32(it->size());
        for (auto n = it->cbegin(); n != it->cend(); ++n)
            out << qint32(n.key()) << n.value();
    }
    QByteArray bytes;
    QDataStream header(&bytes, QIODevice::WriteOnly);
    header << Magic << Version << quint16(qChecksum(payload)) << payload;
    return bytes;
}

bool UserModel::deserialise(const QByteArray &bytes, const QString &language)
{
    // Clearing first means each failing return below leaves an empty model.
    clear();
    QDataStream header(bytes);
    quint32 magic = 0, version = 0;
    quint16 checksum = 0;
    QByteArray payload;
    header >> magic >> version >> checksum >> payload;
    if (header.status() != QDataStream::Ok || magic != Magic || version != Version || !header.atEnd()
        || checksum != qChecksum(payload))
        return false;
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_4);
    QString fileLanguage;
    quint32 words = 0;
    in >> fileLanguage >> words;
    if (fileLanguage != language || words > quint32(MaxWords))
        return false;
    // Built aside and moved in only at the end, so a half-read payload never becomes visible.
    UserModel model;
    for (quint32 i = 0; i < words && in.status() == QDataStream::Ok; ++i) {
        QString display;
        double count = 0;
        in >> display >> count;
        // A repeated word returns its earlier id and so fails the first test; the negated
        // comparison also rejects NaN.
        if (model.addWord(display) != int(i) || !(count >= 0))
            return false;
        model.m_counts[i] = count;
        model.m_tokens += count;
        model.raiseInTop(int(i));
    }
    auto readNext = [&](QHash<int, double> &next) {
        quint32 size = 0;
        in >> size;
        // The stream status ends the loop early when the stated size exceeds the data.
        for (quint32 k = 0; k < size && in.status() == QDataStream::Ok; ++k) {
            qint32 id = 0;
            double count = 0;
            in >> id >> count;
            if (id < 0 || quint32(id) >= words || !(count > 0))
                return false;
            next.insert(id, count);
            ++model.m_sequences;
        }
        return in.status() == QDataStream::Ok;
    };
    quint32 contexts = 0;
    in >> contexts;
    for (quint32 c = 0; c < contexts && in.status() == QDataStream::Ok; ++c) {
        qint32 v = 0;
        in >> v;
        if (v < 0 || quint32(v) >= words || !readNext(model.m_bigrams[v]))
            return false;
    }
    in >> contexts;
    for (quint32 c = 0; c < contexts && in.status() == QDataStream::Ok; ++c) {
        quint64 key = 0;
        in >> key;
        // Both halves of the packed key are word ids and are checked separately; (2, 5) is stored
        // as 2 * 2^32 + 5.
        if ((key >> 32) >= words || (key & 0xffffffffu) >= words || !readNext(model.m_trigrams[key]))
            return false;
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    *this = std::move(model);
    return true;
}
