#pragma once
#include "actions/SuggestionKeys.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QVector>

class KeyboardSession;

// What the simulated user knows of a keyboard before it starts: what each key does to the
// text and where it lies. Learnt by trying every key once on a scratch session, so that any
// key file works, whatever commands its keys run.
class KeyboardKnowledge
{
public:
    // Tries every key of the session's keyboard on a short text; the session is left changed.
    void learn(KeyboardSession &scratch);

    // The key that types c (letters case-insensitively), -1 when none.
    int keyTyping(QChar c) const;
    int backspaceKey() const { return m_backspace; }
    int quickPickKey() const { return m_quickPick; }
    // The key that takes the last selection back (UNDO), -1 when none.
    int undoKey() const { return m_undo; }
    // The keys that show a suggested word, with their place in the list.
    const QList<SuggestionKeys::Key> &suggestionKeys() const { return m_suggestionKeys; }
    // The cell of a key in the grid, (-1, -1) when it is not shown.
    QPoint cellOf(int key) const { return m_cells.value(key, QPoint(-1, -1)); }

    // Whitespace runs become one space and every character becomes the text of the key that
    // types it; characters no key types are left out and counted in skipped. With a limit, up
    // to that many characters (and the characters skipped on the way to them).
    QString normalise(const QString &text, int *skipped, int limit = 0) const;

private:
    QHash<QString, int> m_typing; // case-folded text → key
    QHash<int, QPoint> m_cells;
    QHash<int, QString> m_typed; // key → the text it types
    int m_backspace = -1;
    int m_quickPick = -1;
    int m_undo = -1;
    QList<SuggestionKeys::Key> m_suggestionKeys;
};
