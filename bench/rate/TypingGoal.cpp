#include "TypingGoal.h"

#include "KeyboardKnowledge.h"

#include "actions/KeyExecutor.h"
#include "actions/OutputText.h"
#include "prediction/WordPrediction.h"

#include <algorithm>

TypingGoal::TypingGoal(const KeyboardKnowledge &knowledge, const QString &target, bool useSuggestions)
    : m_knowledge(knowledge)
    , m_target(target)
    , m_useSuggestions(useSuggestions)
{}

bool TypingGoal::update(const OutputText &output, const KeyExecutor &executor, const WordPrediction &prediction)
{
    const QString text = output.text();
    const auto matches = [&](qsizetype length) {
        return QStringView(text).left(length).compare(QStringView(m_target).left(length), Qt::CaseInsensitive) == 0;
    };
    // The space a picked word brings where the target has a closing mark is no error: typing
    // the mark puts it before the space. Only while the keyboard still knows it for the picked
    // word's: after a BKSP or an undone key it is a space like any other.
    m_markBeforeSpace = prediction.autoSpaceStillBeforeCaret() && !text.isEmpty() && text.size() <= m_target.size()
        && text.back() == QLatin1Char(' ')
        && SuggestionService::isClosingPunctuation(QString(m_target[text.size() - 1])) && matches(text.size() - 1);
    const bool correct = text.size() <= m_target.size() && (matches(text.size()) || m_markBeforeSpace);
    if (m_correct && !correct)
        ++m_errorsMade;
    // A key that just made the text wrong is taken back whole, where the keyboard can.
    m_undoNext = m_correct && !correct && m_knowledge.undoKey() >= 0;
    m_correct = correct;
    // A letter typed forward (not one uncovered by BKSP) changes the list worth a look; with
    // suggestion keys, so does the start of a word (a space typed, or a word taken with its space).
    const bool forward = text.size() > m_lastText.size() && text.startsWith(m_lastText);
    m_looksAtList = m_useSuggestions && correct && forward
        && ((text.size() == m_lastText.size() + 1 && text.back().isLetter())
            || (!m_knowledge.suggestionKeys().isEmpty() && text.back() == QLatin1Char(' ')));
    m_lastText = text;
    m_key = chooseKey(text, executor, prediction);
    return correct && !m_markBeforeSpace && text.size() == m_target.size();
}

int TypingGoal::chooseKey(const QString &text, const KeyExecutor &executor, const WordPrediction &prediction)
{
    if (!m_correct)
        return m_undoNext ? m_knowledge.undoKey() : m_knowledge.backspaceKey();
    if (m_markBeforeSpace)
        return m_knowledge.keyTyping(m_target[text.size() - 1]);
    if (text.size() == m_target.size())
        return -1;
    if (executor.quickPickPending() && !m_pickNumber.isEmpty() && text == m_pickFrom)
        return m_knowledge.keyTyping(m_pickNumber.front());
    m_pickNumber.clear();
    // The word being typed and how many of its letters are still to come.
    const auto inWord = [](QChar c) { return c.isLetter() || c == QLatin1Char('\''); };
    qsizetype start = text.size();
    while (start > 0 && inWord(text[start - 1]))
        --start;
    qsizetype end = text.size();
    while (end < m_target.size() && inWord(m_target[end]))
        ++end;
    const QString word = m_target.mid(start, end - start);
    if (m_looksAtList && !m_knowledge.suggestionKeys().isEmpty() && end > text.size()) {
        // A suggestion key puts in the rest of the word and its space in one selection; a mark
        // after the word takes that space's place. Worth it when it saves a selection.
        const QChar after = end < m_target.size() ? m_target[end] : QChar();
        const bool spaceFits = after == QLatin1Char(' ') || SuggestionService::isClosingPunctuation(QString(after));
        const qsizetype saved = end - text.size() + (after == QLatin1Char(' ') ? 1 : 0) - 1;
        if (spaceFits && saved >= 1) {
            const QList<WordPrediction::Suggestion> &list = prediction.suggestions();
            for (const SuggestionKeys::Key &key : m_knowledge.suggestionKeys())
                if (key.index < list.size() && list[key.index].word.compare(word, Qt::CaseInsensitive) == 0)
                    return key.key;
        }
    }
    if (m_looksAtList && m_knowledge.quickPickKey() >= 0) {
        // QUICK and a digit are two selections: worth it from three letters to go.
        if (end - text.size() >= 3) {
            for (const WordPrediction::Suggestion &suggestion : prediction.suggestions()) {
                if (suggestion.word.compare(word, Qt::CaseInsensitive) != 0 || suggestion.number.isEmpty()
                    || m_knowledge.keyTyping(suggestion.number.front()) < 0)
                    continue;
                m_pickNumber = suggestion.number;
                m_pickFrom = text;
                return m_knowledge.quickPickKey();
            }
        }
    }
    return m_knowledge.keyTyping(m_target[text.size()]);
}

int TypingGoal::errorsLeft(const QString &text, const QString &target)
{
    const qsizetype common = std::min(text.size(), target.size());
    int errors = int(std::max(text.size(), target.size()) - common);
    for (qsizetype i = 0; i < common; ++i)
        if (QString(text[i]).compare(QString(target[i]), Qt::CaseInsensitive) != 0)
            ++errors;
    return errors;
}
