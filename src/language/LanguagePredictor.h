#pragma once
#include "LetterModel.h"
#include "NgramModel.h"
#include "UserModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Predicts what comes next at the caret from the shipped word model, what the user wrote (the
// user model, mixed in with a weight that grows with how much was learnt), and a letter model for
// words neither knows. Everything works on lower-cased keys; words come back as they are written
// in the models.
class LanguagePredictor
{
public:
    // The words before the caret that count (at most two, none across punctuation) and the
    // letters of the word at the caret typed so far (lower-cased).
    struct Context {
        QStringList words;
        QString prefix;
    };
    struct Prediction {
        QString word;
        double probability = 0;
    };

    // model may be empty (no shipped model): the user and letter models still answer.
    explicit LanguagePredictor(std::shared_ptr<const NgramModel> model);

    static Context contextOf(QStringView textBefore);
    static bool isWordCharacter(QChar c);

    // The most likely words that begin with the prefix, most likely first.
    QList<Prediction> predictWords(const Context &context, int count) const;
    QList<Prediction> predictWords(QStringView textBefore, int count) const
    {
        return predictWords(contextOf(textBefore), count);
    }

    // The probability that the next word begins with the context's prefix (1 for no prefix): a
    // word's probability divided by it is the chance that the word at the caret is that word.
    double prefixProbability(const Context &context) const;

    // Probability of each symbol of alphabet being typed next; they sum to 1 and none is 0. A
    // letter's probability goes to its lower-case form when the alphabet has it; the end of the
    // word goes to the space (or is shared among the alphabet's other non-letters).
    std::vector<double> nextSymbolProbabilities(QStringView textBefore, const QList<char32_t> &alphabet) const;

    // Learns a finished word after its context.
    void learn(const QStringList &context, const QString &word);
    UserModel &userModel() { return m_user; }
    const UserModel &userModel() const { return m_user; }
    const NgramModel &model() const { return *m_model; }

private:
    // P(w | context) = baseSparse + userSparse + baseUnigram * P1base + userUnigram * P1user, and
    // unknown words baseUnigram * unknownMass.
    struct Mixture {
        QHash<int, double> baseSparse, userSparse;
        double baseWeight = 1, userWeight = 0; // shares of the shipped model and the user unigram
        double baseUnigram = 1, userUnigram = 0;
        double unknown = 0;
    };
    Mixture mixture(const QStringList &context) const;
    // baseId, userId: the word's ids in the two models, -1 where it is not there.
    double probability(const Mixture &mix, int baseId, int userId) const;

    std::shared_ptr<const NgramModel> m_model;
    UserModel m_user;
    LetterModel m_letters;
};
