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
    const bool correct =
        text.size() <= m_target.size() && text.compare(m_target.left(text.size()), Qt::CaseInsensitive) == 0;
    if (m_correct && !correct)
        ++m_errorsMade;
    m_correct = correct;
    // A letter typed forward (not one uncovered by BKSP) changes the list worth a look.
    m_looksAtList = m_useSuggestions && correct && text.size() == m_lastText.size() + 1 && text.startsWith(m_lastText)
        && text.back().isLetter();
    m_lastText = text;
    m_key = chooseKey(text, executor, prediction);
    return correct && text.size() == m_target.size();
}

int TypingGoal::chooseKey(const QString &text, const KeyExecutor &executor, const WordPrediction &prediction)
{
    if (!m_correct)
        return m_knowledge.backspaceKey();
    if (text.size() == m_target.size())
        return -1;
    if (executor.quickPickPending() && !m_pickNumber.isEmpty() && text == m_pickFrom)
        return m_knowledge.keyTyping(m_pickNumber.front());
    m_pickNumber.clear();
    if (m_looksAtList && m_knowledge.quickPickKey() >= 0) {
        // The word being typed and how many of its letters are still to come.
        qsizetype start = text.size();
        while (start > 0 && text[start - 1].isLetter())
            --start;
        qsizetype end = text.size();
        while (end < m_target.size() && m_target[end].isLetter())
            ++end;
        const QString word = m_target.mid(start, end - start);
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
