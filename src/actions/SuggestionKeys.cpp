/*
 * Finds the keys that carry a suggestion command and ties them to words of the current list.
 * find() yields pairs of key and index, which the other methods take along with the words. No
 * state is kept here, so the pairs hold only for the model they were found in.
 */
#include "SuggestionKeys.h"

#include "KeyExecutor.h"
#include "core/Fields.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"

int SuggestionKeys::indexOfCommand(const QString &command, QChar paramSeparator)
{
    // Command words are case-insensitive in the ASCII letters only, as everywhere else.
    const QString word = Fields::extract(command, 1, paramSeparator).trimmed();
    if (word.compare(QLatin1String("SUGGESTION"), Qt::CaseInsensitive) != 0)
        return -1;
    // The command counts from 1: 3 gives index 2, while 0 and 100 give -1.
    int n = 0;
    if (!SettingsStore::parseDecimal(Fields::extract(command, 2, paramSeparator).trimmed(), &n) || n < 1
        || n > 99)
        return -1;
    return n - 1;
}

QList<SuggestionKeys::Key> SuggestionKeys::find(const KeyboardModel &model, QChar paramSeparator)
{
    QList<Key> keys;
    const QChar separator = model.FieldSeparator;
    for (int k = 0; k < model.keyActions.size(); ++k) {
        const QString &action = model.keyActions[k];
        // With a leading separator the first field is empty and the command is the second.
        if (!action.startsWith(separator))
            continue;
        const int index = indexOfCommand(Fields::extract(action, 2, separator), paramSeparator);
        if (index >= 0)
            keys << Key{k, index};
    }
    return keys;
}

QList<int> SuggestionKeys::applyLabels(KeyboardModel &model, const QList<Key> &keys, const QStringList &words)
{
    QList<int> changed;
    for (const Key &key : keys) {
        if (key.key < 0 || key.key >= model.keyLabels.size())
            continue;
        if (!model.fittedLabelKeys.contains(key.key))
            model.fittedLabelKeys << key.key;
        // value() gives an empty string past the end of the list, so with two words the key of
        // index 2 gets the label of its line back.
        QString label = words.value(key.index);
        if (label.isEmpty())
            label = Fields::extract(model.definitionLines.value(key.key), model.LabelColumn, model.FieldSeparator);
        if (model.keyLabels[key.key] != label) {
            model.keyLabels[key.key] = label;
            changed << key.key;
        }
    }
    return changed;
}

QString SuggestionKeys::wordOf(const QList<Key> &keys, int key, const QStringList &words)
{
    for (const Key &k : keys)
        if (k.key == key)
            return words.value(k.index);
    return {};
}

QStringList SuggestionKeys::offeredTexts(const KeyExecutor &executor, const QList<Key> &keys,
                                         const QList<int> &keyIndexes, const QStringList &words)
{
    QStringList texts;
    for (const int key : keyIndexes) {
        const QString word = wordOf(keys, key, words);
        // The word is tested first; a suggestion key without a word falls through to what the
        // executor reports for it.
        texts << (!word.isEmpty()                ? word + QLatin1Char(' ')
                      : executor.takesTextBack(key) ? QString(kTakeBack)
                      : executor.typesSpace(key)    ? QStringLiteral(" ")
                                                    : executor.typedText(key));
    }
    return texts;
}
