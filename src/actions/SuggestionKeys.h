#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class KeyExecutor;
struct KeyboardModel;

// Keys whose command is SUGGESTION,<n>: they show the n-th word of the suggestion list as their
// label and put it in when carried out, so that a word is one selection in every selector mode.
class SuggestionKeys
{
public:
    static constexpr QChar kTakeBack = u'\b';

    struct Key {
        int key = -1;   // key number on the keyboard
        int index = -1; // position in the suggestion list, 0 for the first
        bool operator==(const Key &) const = default;
    };

    // The list position a command names (SUGGESTION,1 is 0); -1 when it is no suggestion command.
    static int indexOfCommand(const QString &command, QChar paramSeparator);
    static QList<Key> find(const KeyboardModel &model, QChar paramSeparator);
    // Sets each key's label to its word, or back to the label of its line when the list has no
    // word for it; returns the keys whose label changed.
    static QList<int> applyLabels(KeyboardModel &model, const QList<Key> &keys, const QStringList &words);
    // The word key shows, or empty when it is no suggestion key or the list is that short.
    static QString wordOf(const QList<Key> &keys, int key, const QStringList &words);
    // What each of keyIndexes puts in when chosen: the word and its space for a suggestion key (so
    // that a one-letter word is not taken for the letter's key), kTakeBack for a
    // key that takes text back (BKSP, UNDO), a space for the space bar's command, else the text
    // the key types (empty for other commands). The clock mode weighs keys by it.
    static QStringList offeredTexts(const KeyExecutor &executor, const QList<Key> &keys, const QList<int> &keyIndexes,
                                    const QStringList &words);
};
