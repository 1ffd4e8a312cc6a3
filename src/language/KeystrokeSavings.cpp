/*
 * Plays a writer working through a text and counts the keystrokes spent when suggestions can be
 * picked. Both simulations normalise the text, split it with wordLength and charge one keystroke
 * for each character outside a word; inside a word they ask for suggestions until it is listed or
 * typed out. withLanguageModel can also teach the predictor on the way, so its result depends on
 * the order of the words and on what was learnt before.
 */
#include "KeystrokeSavings.h"

#include "LanguagePredictor.h"
#include "Vocabulary.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

// Length of the word that starts at i (0: no word starts there).
qsizetype wordLength(const QString &text, qsizetype i, bool apostrophes)
{
    if (!text[i].isLetter())
        return 0;
    qsizetype end = i;
    // "don't" is one word of five characters with apostrophes; without them it splits into "don",
    // a lone apostrophe and "t".
    while (end < text.size()
           && (text[end].isLetter() || text[end].isMark() || (apostrophes && isApostrophe(text[end]))))
        ++end;
    return end - i;
}

} // namespace

QString KeystrokeSavings::normalised(const QString &text)
{
    return text.simplified();
}

KeystrokeSavings::Result KeystrokeSavings::withLanguageModel(const QString &original, LanguagePredictor &predictor,
                                                             int suggestions, bool learning, bool scoreLetters)
{
    const QString text = normalised(original);
    const QString lower = text.toLower();
    Result result;
    result.characters = text.size();

    // The letters of the language (those of the shipped words) and the space for a word's end.
    QList<char32_t> alphabet{U' '};
    QSet<char32_t> letters;
    for (int id = 0; id < predictor.model().wordCount(); ++id)
        for (const char32_t c : predictor.model().key(id).toUcs4())
            if (QChar::isLetter(c) && !letters.contains(c)) {
                letters.insert(c);
                alphabet << c;
            }
    // Adds the information of one symbol given the text before it: a probability of 0.25 adds 2
    // bits. A symbol outside the alphabet is neither added nor counted.
    auto score = [&](qsizetype before, char32_t symbol) {
        const qsizetype index = alphabet.indexOf(symbol);
        if (index < 0)
            return;
        const std::vector<double> p = predictor.nextSymbolProbabilities(QStringView(lower).left(before), alphabet);
        result.bits -= std::log2(p[size_t(index)]);
        ++result.scoredSymbols;
    };

    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = wordLength(text, i, true);
        if (length == 0) {
            ++result.keystrokes;
            ++i;
            continue;
        }
        const QString word = lower.mid(i, length);
        ++result.words;
        qsizetype typed = 0;
        // A five-letter word first listed after two letters costs 3 keystrokes, two typed and one
        // pick, so a word never costs more than its length.
        for (; typed < length; ++typed) {
            const auto list = predictor.predictWords(QStringView(text).left(i + typed), suggestions);
            const bool listed = std::any_of(list.begin(), list.end(), [&](const LanguagePredictor::Prediction &p) {
                return p.word.compare(word, Qt::CaseInsensitive) == 0;
            });
            if (listed) {
                ++result.keystrokes;
                ++result.picks;
                break;
            }
            ++result.keystrokes;
        }
        // Scoring comes before learning, or the user model would already hold the word being
        // predicted.
        if (scoreLetters) {
            for (qsizetype k = 0; k < length; ++k)
                score(i + k, lower[i + k].unicode());
            // Whatever character ends the word is scored as a space; a word that closes the text
            // has no end to score.
            if (i + length < text.size())
                score(i + length, U' ');
        }
        if (learning)
            predictor.learn(LanguagePredictor::contextOf(QStringView(text).left(i)).words, text.mid(i, length));
        i += length;
    }
    return result;
}

KeystrokeSavings::Result KeystrokeSavings::withFileOrder(const QString &original, const Vocabulary &vocabulary,
                                                         int suggestions)
{
    const QString text = normalised(original);
    Result result;
    result.characters = text.size();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = wordLength(text, i, false);
        if (length == 0) {
            ++result.keystrokes;
            ++i;
            continue;
        }
        const QString word = text.mid(i, length);
        ++result.words;
        // The list appears once the word has a letter.
        ++result.keystrokes;
        // The first letter is already paid for, so a one-letter word costs 1 and never asks for a
        // list.
        for (qsizetype typed = 1; typed < length; ++typed) {
            const QStringList list = vocabulary.matches(word.left(typed), suggestions);
            if (list.contains(word, Qt::CaseInsensitive)) {
                ++result.keystrokes;
                ++result.picks;
                break;
            }
            ++result.keystrokes;
        }
        i += length;
    }
    return result;
}
