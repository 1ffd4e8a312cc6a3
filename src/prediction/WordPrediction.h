#pragma once
#include "language/Vocabulary.h"

#include "actions/SuggestionService.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class OutputText;
class SettingsStore;

// Word prediction over the output text: the word at the caret, the numbered suggestions for
// it, picking one by its number character, and learning new words into the user vocabulary.
class WordPrediction : public SuggestionService
{
public:
    struct Suggestion {
        QString number; // the character that picks it
        QString word;   // as written in the vocabulary
        bool operator==(const Suggestion &) const = default;
    };

    // programFolder: where the user vocabulary is read from and written to.
    WordPrediction(SettingsStore &settings, OutputText &output, QString programFolder);

    // Takes the number and letter characters from the settings, reads both vocabularies and
    // rebuilds the list for the word at the caret (also when that word has not changed).
    void loadVocabularies();
    QString mainVocabularyFile() const;
    QString userVocabularyFile() const;

    // Rebuilds the list for prefix (empty: the word at the caret), unless it was last built for
    // the same prefix.
    void RefreshSuggestions() override { RefreshSuggestions(QString()); }
    void RefreshSuggestions(const QString &prefix);
    // The run of letters around the caret (the end of the selection), both sides.
    QString CurrentWord();
    // Replaces the word at the caret by the suggestion numbered with key (case-insensitive).
    bool PickSuggestion(const QString &key) override;
    // After a pick: a letter extends the prefix, anything else starts over at the caret.
    void ExtendPrefix(const QString &text);
    // Learns the words of four letters or more of the output text (or only the word at the
    // caret) that are not known yet, and saves the user vocabulary at once.
    void AddWordsToVocabulary(bool lastOnly) override;

    const QList<Suggestion> &suggestions() const { return m_suggestions; }
    QString currentWord() const { return m_currentWord; }
    int charsBefore() const { return m_charsBefore; }
    int charsAfter() const { return m_charsAfter; }
    const Vocabulary &vocabulary() const { return m_vocabulary; }
    // How often the list was built (the refresh must skip unchanged prefixes).
    int rebuilds() const { return m_rebuilds; }

    // Called when the list or the current word changed.
    std::function<void()> changed;

    // Suggestions offered at most, whatever the number characters.
    static constexpr int MaxSuggestions = 99;

private:
    // What the vocabulary was last read from: a file is read again only when it changed.
    struct FileStamp {
        QString path;
        qint64 size = -1;
        qint64 modified = -1;
        bool operator==(const FileStamp &) const = default;
    };
    static FileStamp stampOf(const QString &path);

    bool isLetter(char32_t c) const { return m_letters.contains(c); }
    bool learn(const QString &word);
    void saveUserVocabulary();
    void notify();

    SettingsStore &m_settings;
    OutputText &m_output;
    QString m_programFolder;
    Vocabulary m_vocabulary;
    FileStamp m_mainStamp, m_userStamp;
    bool m_loaded = false;
    // Words learnt in this run that could not be saved: kept until a save succeeds, also
    // across rebuilds that read the files again.
    QStringList m_unsaved;

    QStringList m_numberChars;
    QString m_letterText;
    QSet<char32_t> m_letters;
    QString m_prefix;
    QString m_lastPrefix;
    bool m_stale = true; // the list does not reflect the vocabulary or the number characters
    int m_charsBefore = 0;
    int m_charsAfter = 0;
    QString m_currentWord;
    QList<Suggestion> m_suggestions;
    int m_rebuilds = 0;
};
