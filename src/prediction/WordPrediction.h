#pragma once
#include "language/LanguagePredictor.h"
#include "language/Vocabulary.h"

#include "actions/SuggestionService.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class OutputText;
class SettingsStore;

// Word prediction over the output text: the word at the caret, the numbered suggestions for
// it, picking one by its number character, and learning new words into the user vocabulary.
// Suggestions are ranked either by the vocabulary files' order (a list only once a letter is
// typed) or by the language model, which also offers next words before the first letter and
// learns the words the user finishes writing. The model loads on a worker thread; until it is
// there, the file order is used.
class WordPrediction : public SuggestionService
{
public:
    enum class Ranking { FileOrder, LanguageModel };

    struct Suggestion {
        QString number;         // the character that picks it
        QString word;           // as written in the vocabulary
        double probability = 0; // how likely the user wants it, from the language model (0: unknown)
        bool operator==(const Suggestion &) const = default;
    };

    // programFolder: where the user vocabulary and the learnt words are read from and written to,
    // and where the language model files are found.
    WordPrediction(SettingsStore &settings, OutputText &output, QString programFolder);
    ~WordPrediction() override;

    // The ranking (setting 223) is taken at loadVocabularies, like the vocabulary files.
    Ranking ranking() const { return m_ranking; }
    // Learning from the words the user finishes writing (language-model ranking only); read at
    // every word, so switching it off stops learning at once.
    bool learning() const;
    // The language model file: the one the settings name (relative to the program folder), else
    // the one for the interface language beside the program.
    QString languageModelFile() const;
    // The learnt words of this language, in the program folder.
    QString userModelFile() const;
    // Blocks until the language model (and the learnt words) finished loading; true when there
    // is a model (for tests and tools: the program never waits). A held load starts now.
    bool waitForLanguageModel();
    // While held, a model asked for is only noted: the program holds the loading until its
    // first keyboard picture is on screen, so the two never compete for the processor.
    void holdModelLoading();
    void releaseModelLoading();
    // Writes the learnt words when they changed since the last save.
    void saveUserModel();
    // Forgets every learnt word: the file is removed.
    void forgetLearntWords();
    // The word as it should be inserted after typed: all capitals when typed is (two letters or
    // more), a capital first letter when typed begins with one, else as the word is written.
    static QString followCase(const QString &typed, const QString &word);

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
    bool pickSuggestionAt(int index) override;
    void unlearnAfter(int caret) override;
    bool autoSpaceBeforeCaret() override;
    // The same question, leaving the mark as it is.
    bool autoSpaceStillBeforeCaret() const;
    void markAutoSpaceAtCaret() override;
    // After a pick: a letter extends the prefix, anything else starts over at the caret.
    void ExtendPrefix(const QString &text);
    // Learns the words of four letters or more of the output text (or only the word at the
    // caret) that are not known yet, and saves the user vocabulary at once.
    void AddWordsToVocabulary(bool lastOnly) override;

    // What keys that type no single character (commands, words, nothing) get.
    enum class OtherKeys {
        SmallShare, // a small part of the whole, shared: they stay reachable
        Unknown,    // -1: the model knows nothing about them
    };
    // How likely each of some keys is to be typed next after the text before the caret, given
    // the text each types (one character for a letter key, empty for a command); empty while
    // the language model is not loaded.
    QList<double> keyProbabilities(const QStringList &typedTexts, OtherKeys others = OtherKeys::SmallShare);

    const QList<Suggestion> &suggestions() const { return m_suggestions; }
    QStringList suggestedWords() const;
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
    struct LoadedModel {
        std::unique_ptr<LanguagePredictor> predictor;
        QString userModelFile;
        QString error; // logged once taken
    };

    void startLoadingLanguageModel();
    LanguagePredictor *predictor();
    // Learns the words typed past since the last refresh; tail: the text before the caret.
    void learnFinishedWords(const QString &tail, int caret);

    bool isLetter(char32_t c) const { return m_letters.contains(c); }
    bool learn(const QString &word);
    // Replaces the word at the caret by word (in the case of what was typed of it), with a space
    // after it when withSpace.
    void putWordAtCaret(QString word, bool withSpace);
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

    Ranking m_ranking = Ranking::LanguageModel;
    QString m_modelFile; // the file m_loading or m_predictor came from
    bool m_loadingHeld = false;
    bool m_loadingAsked = false; // a load was asked for while held
    std::future<LoadedModel> m_loading;
    // Receives the worker's word that the model is there, on the thread that owns the list;
    // destroyed with us, which drops a word still on its way.
    std::unique_ptr<QObject> m_loadedReceiver = std::make_unique<QObject>();
    std::unique_ptr<LanguagePredictor> m_predictor;
    QString m_predictorUserFile;
    bool m_userModelDirty = false;
    int m_unsavedLearnt = 0;
    // The words learnt lately and where each ended in the text (UTF-16), so that an undone key
    // takes back what it taught.
    struct Learnt {
        QStringList context;
        QString word;
        qsizetype end = 0;
    };
    QList<Learnt> m_recentlyLearnt;
    // Where a pick left its space: the caret after it and the text's length then (-1: none).
    int m_autoSpaceCaret = -1;
    qsizetype m_autoSpaceTextSize = -1;
    // What was before the caret at the last refresh, to see which words were typed past since.
    QString m_lastTail;
    int m_lastCaret = -1;
};
