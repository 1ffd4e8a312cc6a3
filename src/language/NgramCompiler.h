#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// Turns n-gram count lists (CSV "ngram,freq[,...]", orders 1 to 3) into the model file that
// NgramModel reads. Several corpora are blended by relative frequency with a weight each, never
// added as raw counts (their sizes differ). Google's tokens become the words a user types:
// split clitics ("it 's") are joined, and in English half of each "do not" is counted as
// "don't"; case is folded (the most frequent spelling is kept for display); an n-gram holding
// punctuation or digits is dropped.
class NgramCompiler
{
public:
    explicit NgramCompiler(QString language)
        : m_language(std::move(language))
    {}

    // The three files hold the 1-, 2- and 3-grams of one corpus.
    bool addCorpus(const QStringList &files, double weight, QString *error = nullptr);
    QByteArray compile() const;

    // The words of one n-gram as typed, each with the share of the count it receives.
    struct Variant {
        QStringList words;
        double share;
    };
    static std::vector<Variant> typedVariants(const QString &ngram, bool english);

private:
    struct Corpus {
        double weight = 0;
        double wordTokens = 0;            // all word tokens of the corpus, listed or not
        QHash<QString, double> counts[3]; // lower-cased words joined by spaces
        QHash<QString, QHash<QString, double>> spellings;
    };
    QString m_language;
    std::vector<Corpus> m_corpora;
};
