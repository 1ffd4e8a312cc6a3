/*
 * Finds out what keys do by pressing them on a scratch session and comparing the text before and
 * after, then uses that to look up the key for a character and to rewrite a text into what the
 * keyboard can type. learn() fills the maps that keyTyping() and normalise() read, so it has to
 * run first.
 */
#include "KeyboardKnowledge.h"

#include "session/KeyboardSession.h"

#include <algorithm>
#include <utility>

void KeyboardKnowledge::learn(KeyboardSession &scratch)
{
    // In reading order: where two keys type the same, the user takes the first.
    KeyboardModel &model = scratch.model();
    QVector<int> keys;
    for (int row = 0; row < model.RowCount; ++row)
        for (int col = 0; col < model.ColCount; ++col) {
            const int key = model.cell(col, row).KeyIndex;
            // A negative index is a cell without a key. A key shown in several cells keeps its
            // first place.
            if (key >= 0 && !m_cells.contains(key)) {
                m_cells.insert(key, QPoint(col, row));
                keys << key;
            }
        }
    const QString before = QStringLiteral("ab");
    InMemoryOutputText &output = scratch.output();
    m_suggestionKeys = scratch.suggestionKeys();
    for (const int key : std::as_const(keys)) {
        // What a suggestion key puts in changes with the list, and UNDO needs a key before it:
        // both are known by their commands.
        if (std::any_of(m_suggestionKeys.begin(), m_suggestionKeys.end(),
                        [key](const SuggestionKeys::Key &k) { return k.key == key; }))
            continue;
        if (model.keyActions.value(key).compare(model.FieldSeparator + QStringLiteral("UNDO") + model.FieldSeparator,
                                                Qt::CaseInsensitive)
            == 0) {
            if (m_undo < 0)
                m_undo = key;
            continue;
        }
        // The previous key may have changed the text, the caret and the flag, so all three are set
        // again before each press.
        output.setText(before);
        output.setSelStart(int(before.size()));
        scratch.executor().setQuickPickPending(false);
        scratch.executor().SelectKey(key);
        const QString after = output.text();
        if (scratch.executor().quickPickPending()) {
            if (m_quickPick < 0)
                m_quickPick = key;
        } else if (after == QStringLiteral("a")) {
            // Only the b before the caret has gone.
            if (m_backspace < 0)
                m_backspace = key;
        } else if (after.startsWith(before) && after.size() > before.size()) {
            const QString typed = after.mid(before.size());
            m_typed.insert(key, typed);
            // The lookup is case-folded but m_typed keeps the real text: if the key types A,
            // asking for a finds it and normalise() writes A.
            if (!m_typing.contains(typed.toCaseFolded()))
                m_typing.insert(typed.toCaseFolded(), key);
        }
    }
    scratch.executor().setQuickPickPending(false);
    output.clear();
}

int KeyboardKnowledge::keyTyping(QChar c) const
{
    return m_typing.value(QString(c).toCaseFolded(), -1);
}

QString KeyboardKnowledge::normalise(const QString &text, int *skipped, int limit) const
{
    QString result;
    int left = 0;
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (limit > 0 && result.size() >= limit)
            break;
        if (c.isSpace()) {
            // Leading whitespace is dropped. A space is written only once a typable character
            // follows, so trailing whitespace vanishes too.
            pendingSpace = !result.isEmpty();
            continue;
        }
        const int key = keyTyping(c);
        if (key < 0 || m_typed.value(key).size() != 1) {
            ++left;
            continue;
        }
        if (pendingSpace) {
            const int space = keyTyping(QLatin1Char(' '));
            if (space >= 0)
                result += m_typed.value(space);
            else
                ++left;
            pendingSpace = false;
        }
        // The space may have taken the last place: with limit 4, "abc d" becomes "abc " and the d
        // is left out.
        if (limit <= 0 || result.size() < limit)
            result += m_typed.value(key);
    }
    if (skipped)
        *skipped = left;
    return result;
}
