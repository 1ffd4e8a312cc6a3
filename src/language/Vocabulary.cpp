#include "Vocabulary.h"

#include "core/Log.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <queue>

namespace {

constexpr size_t BlockSize = 16;

// Largest vocabulary file read: far beyond any word list, well within the index's offsets.
constexpr qint64 MaxFileBytes = qint64(1) << 30;

QByteArray readFile(const QString &path)
{
    // Only regular files: a FIFO or a device named in the settings would block or never end.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > MaxFileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The text as valid UTF-8 without a leading byte-order mark: invalid sequences become the
// replacement character, as anywhere else text is read.
QByteArray cleanUtf8(QByteArray data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    bool ascii = true;
    for (const char c : std::as_const(data))
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return data;
    QByteArray reencoded = QString::fromUtf8(data).toUtf8();
    return reencoded == data ? data : reencoded;
}

// Calls line(view) for every line; lines end at CR, LF or CR LF, and a break after the last
// line opens no line of its own.
template<typename F> void forEachLine(const QByteArray &data, F line)
{
    const char *p = data.constData();
    const char *end = p + data.size();
    while (p < end) {
        const char *q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        line(std::string_view(p, size_t(q - p)));
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n')
            ++q;
        p = q + 1;
    }
}

// Characters are counted as UTF-8 lead bytes; a line of more bytes than any word can have is
// too long without counting.
bool isTooLong(std::string_view line)
{
    if (line.size() <= size_t(Vocabulary::kMaxWordCharacters))
        return false;
    if (line.size() > 4 * size_t(Vocabulary::kMaxWordCharacters))
        return true;
    const auto characters = std::count_if(line.begin(), line.end(), [](char c) { return (uchar(c) & 0xC0) != 0x80; });
    return characters > Vocabulary::kMaxWordCharacters;
}

} // namespace

char Vocabulary::Key::at(int i) const
{
    const char c = data[i];
    return fold && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

void Vocabulary::load(const QString &mainFile, const QString &userFile)
{
    QByteArray main = readFile(mainFile);
    QByteArray user = readFile(userFile);
    loadFromData(std::move(main), std::move(user));
    for (const auto &[file, count] : {std::pair{mainFile, m_skippedMainLines}, std::pair{userFile, m_skippedUserLines}})
        if (count > 0)
            WriteLog(QStringLiteral("%1: %2 line(s) longer than %3 characters skipped")
                         .arg(file)
                         .arg(count)
                         .arg(kMaxWordCharacters));
}

void Vocabulary::loadFromData(QByteArray mainData, QByteArray userData)
{
    // The old index goes before the new one is built: a reload never holds both.
    m_text = QByteArray();
    std::vector<uint32_t>().swap(m_start);
    std::vector<uint32_t>().swap(m_sorted);
    std::vector<uint32_t>().swap(m_blockMin);
    m_learnt.clear();
    m_learntUpper.clear();
    m_userLines.clear();
    m_text.reserve(qsizetype(mainData.size() + userData.size()));
    m_skippedMainLines = appendLines(cleanUtf8(std::move(mainData)), false);
    m_skippedUserLines = appendLines(cleanUtf8(std::move(userData)), true);
    m_start.push_back(uint32_t(m_text.size()));
    m_start.shrink_to_fit();
    m_text.squeeze();
    buildIndex();
}

int Vocabulary::appendLines(const QByteArray &data, bool user)
{
    int skipped = 0;
    forEachLine(data, [&](std::string_view line) {
        if (isTooLong(line)) {
            ++skipped;
            return;
        }
        if (user)
            m_userLines << QString::fromUtf8(line.data(), qsizetype(line.size()));
        appendWord(line);
    });
    return skipped;
}

void Vocabulary::appendWord(std::string_view utf8)
{
    // A blank line matches no prefix; a NUL would end the record early (and no key types one).
    if (utf8.empty() || utf8.find('\0') != std::string_view::npos)
        return;
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
    // Offsets are 31 bits: words beyond 2 GB of text are left out rather than misread.
    if (quint64(m_text.size()) + 4 * utf8.size() + 8 >= UpperFlag)
        return;
    const uint32_t start = uint32_t(m_text.size());
    m_text.append(utf8.data(), qsizetype(utf8.size()));
    if (ascii) {
        m_start.push_back(start);
        return;
    }
    m_start.push_back(start | UpperFlag);
    m_text.append('\0');
    m_text.append(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toUpper().toUtf8());
}

Vocabulary::Key Vocabulary::keyOf(uint32_t id) const
{
    const uint32_t start = m_start[id] & ~UpperFlag;
    const uint32_t end = m_start[id + 1] & ~UpperFlag;
    const char *record = m_text.constData() + start;
    if (!(m_start[id] & UpperFlag))
        return {record, int(end - start), true};
    const char *nul = static_cast<const char *>(memchr(record, '\0', end - start));
    return {nul + 1, int(record + (end - start) - (nul + 1)), false};
}

QString Vocabulary::wordAt(uint32_t id) const
{
    const uint32_t start = m_start[id] & ~UpperFlag;
    const uint32_t end = m_start[id + 1] & ~UpperFlag;
    const char *record = m_text.constData() + start;
    if (!(m_start[id] & UpperFlag))
        return QString::fromUtf8(record, qsizetype(end - start));
    return QString::fromUtf8(record);
}

int Vocabulary::compareKeys(const Key &a, const Key &b)
{
    const int n = std::min(a.size, b.size);
    for (int i = 0; i < n; ++i) {
        const uchar x = uchar(a.at(i));
        const uchar y = uchar(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

int Vocabulary::comparePrefix(const Key &key, std::string_view prefix)
{
    const int n = std::min(key.size, int(prefix.size()));
    for (int i = 0; i < n; ++i) {
        const uchar x = uchar(key.at(i));
        const uchar y = uchar(prefix[size_t(i)]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return key.size < int(prefix.size()) ? -1 : 0;
}

void Vocabulary::buildIndex()
{
    const size_t n = m_start.size() - 1;
    // Sorting on the first eight key bytes first keeps most comparisons away from the text.
    // Packed: at a million words this array is the largest thing alive while loading.
    struct __attribute__((packed)) Entry {
        uint64_t head;
        uint32_t id;
    };
    std::vector<Entry> entries(n);
    for (uint32_t id = 0; id < n; ++id) {
        const Key key = keyOf(id);
        uint64_t head = 0;
        for (int i = 0; i < 8; ++i)
            head = (head << 8) | (i < key.size ? uchar(key.at(i)) : 0u);
        entries[id] = {head, id};
    }
    std::sort(entries.begin(), entries.end(), [this](const Entry &a, const Entry &b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int order = compareKeys(keyOf(a.id), keyOf(b.id));
        return order != 0 ? order < 0 : a.id < b.id;
    });
    m_sorted.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        m_sorted[i] = entries[i].id;
    std::vector<Entry>().swap(entries);

    const size_t blocks = (n + BlockSize - 1) / BlockSize;
    m_leaves = 1;
    while (m_leaves < blocks)
        m_leaves *= 2;
    m_blockMin.assign(2 * m_leaves, UINT32_MAX);
    for (size_t i = 0; i < n; ++i) {
        uint32_t &slot = m_blockMin[m_leaves + i / BlockSize];
        slot = std::min(slot, m_sorted[i]);
    }
    for (size_t node = m_leaves - 1; node >= 1; --node)
        m_blockMin[node] = std::min(m_blockMin[2 * node], m_blockMin[2 * node + 1]);
}

QStringList Vocabulary::matches(const QString &prefix, int limit) const
{
    QStringList result;
    if (prefix.isEmpty() || limit <= 0)
        return result;
    const QString upperPrefix = upper(prefix);
    const QByteArray utf8 = upperPrefix.toUtf8();
    const std::string_view p(utf8.constData(), size_t(utf8.size()));

    const auto first = std::partition_point(m_sorted.begin(), m_sorted.end(),
                                            [&](uint32_t id) { return comparePrefix(keyOf(id), p) < 0; });
    const auto last =
        std::partition_point(first, m_sorted.end(), [&](uint32_t id) { return comparePrefix(keyOf(id), p) == 0; });
    const size_t lo = size_t(first - m_sorted.begin());
    const size_t hi = size_t(last - m_sorted.begin());

    // Best first over the matching range: single entries and whole subtrees of blocks, each
    // under the lowest word number it holds, so words come out in vocabulary order.
    struct Candidate {
        uint32_t id;
        int64_t node; // a tree node, or -1 - position in m_sorted for a single entry
        bool operator>(const Candidate &other) const { return id > other.id; }
    };
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue;
    const auto pushEntries = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            queue.push({m_sorted[i], -1 - int64_t(i)});
    };
    size_t firstBlock = (lo + BlockSize - 1) / BlockSize;
    const size_t endBlock = hi / BlockSize;
    if (firstBlock >= endBlock) {
        pushEntries(lo, hi);
    } else {
        pushEntries(lo, firstBlock * BlockSize);
        pushEntries(endBlock * BlockSize, hi);
        for (size_t l = firstBlock + m_leaves, r = endBlock + m_leaves; l < r; l /= 2, r /= 2) {
            if (l & 1) {
                queue.push({m_blockMin[l], int64_t(l)});
                ++l;
            }
            if (r & 1) {
                --r;
                queue.push({m_blockMin[r], int64_t(r)});
            }
        }
    }
    while (!queue.empty() && result.size() < limit) {
        const Candidate c = queue.top();
        queue.pop();
        if (c.node < 0) {
            result << wordAt(c.id);
        } else if (size_t(c.node) >= m_leaves) {
            const size_t block = size_t(c.node) - m_leaves;
            pushEntries(block * BlockSize, std::min((block + 1) * BlockSize, m_sorted.size()));
        } else {
            queue.push({m_blockMin[2 * c.node], 2 * c.node});
            queue.push({m_blockMin[2 * c.node + 1], 2 * c.node + 1});
        }
    }

    for (const QString &word : m_learnt) {
        if (result.size() >= limit)
            break;
        if (upper(word).startsWith(upperPrefix))
            result << word;
    }
    return result;
}

bool Vocabulary::contains(const QString &word) const
{
    const QString upperWord = upper(word);
    if (m_learntUpper.contains(upperWord))
        return true;
    const QByteArray utf8 = upperWord.toUtf8();
    const std::string_view p(utf8.constData(), size_t(utf8.size()));
    // The word itself sorts first among the words it begins.
    const auto it = std::partition_point(m_sorted.begin(), m_sorted.end(),
                                         [&](uint32_t id) { return comparePrefix(keyOf(id), p) < 0; });
    return it != m_sorted.end() && comparePrefix(keyOf(*it), p) == 0 && keyOf(*it).size == int(p.size());
}

void Vocabulary::addWord(const QString &word)
{
    m_learnt << word;
    m_learntUpper.insert(upper(word));
    m_userLines << word;
}

size_t Vocabulary::memoryUsage() const
{
    return size_t(m_text.capacity())
        + (m_start.capacity() + m_sorted.capacity() + m_blockMin.capacity()) * sizeof(uint32_t);
}
