/*
 * Merges the n-gram lists of one or more corpora into the bytes of one model file. addCorpus()
 * reads the lists of a corpus, turns each n-gram into words as typed and adds up the counts by
 * lower-cased key. compile() then brings the corpora that were added before it to a common scale,
 * blends them, numbers the words and writes them out, followed by the 2-grams and 3-grams. A
 * word's id is its position in the sorted word list, so the order of writing is part of the format
 * that NgramModel::loadFromData() checks.
 */
#include "NgramCompiler.h"

#include "NgramModel.h"

#include <QDataStream>
#include <QIODevice>
#include <QFile>
#include <QMap>

#include <algorithm>

namespace {

// A token that still begins with an apostrophe found no word before it to join, so it is refused;
// an apostrophe further on in the word passes.
bool isWordToken(const QString &token)
{
    if (token.isEmpty() || token.front() == QLatin1Char('\''))
        return false;
    return std::all_of(token.begin(), token.end(),
                       [](QChar c) { return c.isLetter() || c.isMark() || c == QLatin1Char('\''); });
}

// "ngram,freq,..." with the n-gram quoted when it holds a comma.
bool parseLine(const QString &line, QString *ngram, double *count, double *share)
{
    qsizetype next = 0;
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        if (close < 0)
            return false;
        *ngram = line.mid(1, close - 1);
        // Skips the closing quote and the comma. Past the end of the line mid() gives an empty
        // rest, whose count then fails to parse.
        next = close + 2;
    } else {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            return false;
        *ngram = line.left(comma);
        next = comma + 1;
    }
    bool ok = false;
    const QString rest = line.mid(next);
    *count = rest.section(QLatin1Char(','), 0, 0).toDouble(&ok);
    *share = rest.section(QLatin1Char(','), 1, 1).toDouble();
    return ok && *count > 0;
}

struct Negation {
    const char *verb;
    const char *contracted;
};
constexpr Negation Negations[] = {
    {"do", "don't"},         {"does", "doesn't"}, {"did", "didn't"},     {"is", "isn't"},
    {"are", "aren't"},       {"was", "wasn't"},   {"were", "weren't"},   {"have", "haven't"},
    {"has", "hasn't"},       {"had", "hadn't"},   {"would", "wouldn't"}, {"could", "couldn't"},
    {"should", "shouldn't"}, {"can", "can't"},    {"will", "won't"},     {"need", "needn't"},
};

} // namespace

std::vector<NgramCompiler::Variant> NgramCompiler::typedVariants(const QString &ngram, bool english)
{
    QStringList words;
    for (const QString &token : ngram.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A lone apostrophe is not joined: it stays a token of its own, and isWordToken() then
        // drops the n-gram.
        if (token.startsWith(QLatin1Char('\'')) && token.size() > 1 && !words.isEmpty())
            words.back() += token;
        else
            words << token;
    }
    if (words.isEmpty() || !std::all_of(words.begin(), words.end(), isWordToken))
        return {};
    if (english) {
        for (qsizetype i = 0; i + 1 < words.size(); ++i) {
            if (words[i + 1] != QLatin1String("not"))
                continue;
            for (const Negation &negation : Negations) {
                if (words[i].compare(QLatin1String(negation.verb), Qt::CaseInsensitive) != 0)
                    continue;
                QStringList contracted = words;
                QString typed = QString::fromLatin1(negation.contracted);
                if (words[i].front().isUpper())
                    typed[0] = typed[0].toUpper();
                contracted[i] = typed;
                contracted.removeAt(i + 1);
                return {{words, 0.5}, {contracted, 0.5}};
            }
        }
    }
    return {{words, 1.0}};
}

// Fills a local corpus that joins m_corpora at the very end, so a failure leaves the compiler as
// it was. Files past the third are ignored.
bool NgramCompiler::addCorpus(const QStringList &files, double weight, QString *error)
{
    Corpus corpus;
    corpus.weight = weight;
    const bool english = m_language.startsWith(QLatin1String("en"));
    double listedTokens = 0, droppedTokens = 0, share = 0;
    for (int order = 0; order < files.size() && order < 3; ++order) {
        QFile file(files[order]);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            if (error)
                *error = files[order] + QStringLiteral(": ") + file.errorString();
            return false;
        }
        file.readLine(); // header
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            QString ngram;
            double count = 0, lineShare = 0;
            if (!parseLine(line, &ngram, &count, &lineShare))
                continue;
            if (order == 0) {
                listedTokens += count;
                share = std::max(share, lineShare);
            }
            const auto variants = typedVariants(ngram, english);
            // Tokens that are not words must leave the token count too, or the relative
            // frequencies of the words would come out too small.
            if (variants.empty() && order == 0)
                droppedTokens += count;
            for (const Variant &variant : variants) {
                // Filed by the length of the typed form, not by the order of the file: "do not"
                // from the 2-gram list adds half its count to the 1-gram "don't".
                const int n = int(variant.words.size());
                if (n < 1 || n > 3)
                    continue;
                const QString key = variant.words.join(QLatin1Char(' ')).toLower();
                corpus.counts[n - 1][key] += count * variant.share;
                if (n == 1)
                    corpus.spellings[key][variant.words.front()] += count * variant.share;
            }
        }
    }
    // The 1-gram list gives the cumulative share of its last line: the whole corpus is larger.
    const double allTokens = share > 0 ? listedTokens / share : listedTokens;
    // Listed counts of 800 at a cumulative share of 0.8 mean 1000 tokens; with 50 of them dropped,
    // 950 are words.
    corpus.wordTokens = allTokens - droppedTokens;
    if (corpus.counts[0].isEmpty() || !(corpus.wordTokens > 0)) {
        if (error)
            *error = QStringLiteral("no words in ") + files.value(0);
        return false;
    }
    m_corpora.push_back(std::move(corpus));
    return true;
}

QByteArray NgramCompiler::compile() const
{
    double weights = 0;
    for (const Corpus &corpus : m_corpora)
        weights += corpus.weight;
    // Blended relative frequencies, scaled so that counts stay readable.
    constexpr double Scale = 1e9;
    QMap<QString, double> blended[3];
    QHash<QString, QHash<QString, double>> spellings;
    for (const Corpus &corpus : m_corpora) {
        // A count of 19 in 950 word tokens, at weight 1 of 2 in all, becomes 19 / 950 / 2 * 1e9 =
        // 1e7.
        const double factor = corpus.weight / weights / corpus.wordTokens * Scale;
        for (int n = 0; n < 3; ++n)
            for (auto it = corpus.counts[n].cbegin(); it != corpus.counts[n].cend(); ++it)
                blended[n][it.key()] += it.value() * factor;
        for (auto it = corpus.spellings.cbegin(); it != corpus.spellings.cend(); ++it)
            for (auto s = it->cbegin(); s != it->cend(); ++s)
                spellings[it.key()][s.key()] += s.value() * factor;
    }
    // Words first seen as the joined form of a longer n-gram ("it's") count as much as that.
    for (int n = 1; n < 3; ++n)
        for (auto it = blended[n].cbegin(); it != blended[n].cend(); ++it)
            for (const QString &word : it.key().split(QLatin1Char(' ')))
                if (!blended[0].contains(word) && word.contains(QLatin1Char('\''))) {
                    // The 0 holds the place until the next loop raises it; the spelling entry
                    // makes the key itself the displayed form.
                    blended[0][word] = 0;
                    spellings[word][word] = 0;
                }
    // The maximum is taken, not the sum, because overlapping n-grams can count the same occurrence
    // of a word again. Words with an apostrophe that the 1-gram list already had are raised in the
    // same way.
    for (int n = 1; n < 3; ++n)
        for (auto it = blended[n].cbegin(); it != blended[n].cend(); ++it)
            for (const QString &word : it.key().split(QLatin1Char(' ')))
                if (word.contains(QLatin1Char('\'')))
                    blended[0][word] = std::max(blended[0][word], it.value());

    QHash<QString, quint32> ids;
    quint32 next = 0;
    double listed = 0;
    for (auto it = blended[0].cbegin(); it != blended[0].cend(); ++it) {
        // QMap iterates in key order, so the ids follow the sorted keys, as the binary searches of
        // NgramModel need.
        ids.insert(it.key(), next++);
        listed += it.value();
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    // Listed words worth 9e8 of 1e9 leave 0.1 for unknown ones. The lower bound still leaves them
    // some mass when the raised counts push listed past Scale.
    const double unknown = std::clamp(1.0 - listed / Scale, 0.02, 0.5);
    out << NgramModel::FileMagic << NgramModel::FileVersion << m_language << unknown << quint32(ids.size());
    for (auto it = blended[0].cbegin(); it != blended[0].cend(); ++it) {
        const auto &forms = spellings.value(it.key());
        QString display = it.key();
        double best = -1;
        // best starts below 0 so that a spelling with count 0 can win. Ties go to the spelling
        // that sorts first, since QHash has no fixed order.
        for (auto s = forms.cbegin(); s != forms.cend(); ++s)
            if (s.value() > best || (s.value() == best && s.key() < display)) {
                best = s.value();
                display = s.key();
            }
        out << display << it.value();
    }
    for (int n = 1; n < 3; ++n) {
        std::vector<std::pair<std::vector<quint32>, double>> entries;
        for (auto it = blended[n].cbegin(); it != blended[n].cend(); ++it) {
            std::vector<quint32> key;
            for (const QString &word : it.key().split(QLatin1Char(' ')))
                key.push_back(ids.value(word, quint32(-1)));
            // loadFromData() refuses ids outside the word list, so an n-gram with an unlisted word
            // is left out.
            if (std::find(key.begin(), key.end(), quint32(-1)) == key.end())
                entries.push_back({key, it.value()});
        }
        out << quint32(entries.size());
        for (const auto &[key, count] : entries) {
            for (const quint32 id : key)
                out << id;
            out << count;
        }
    }
    return bytes;
}
