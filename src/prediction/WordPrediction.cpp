#include "WordPrediction.h"

#include "actions/OutputText.h"
#include "actions/SuggestionKeys.h"
#include "actions/WorkFile.h"
#include "core/Log.h"
#include "core/SafeFile.h"
#include "settings/SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QList<char32_t> codePoints(const QString &text)
{
    QList<char32_t> result;
    for (const char32_t c : text.toUcs4())
        result << c;
    return result;
}

int codePointCount(const QString &text)
{
    return int(text.toUcs4().size());
}

// UTF-16 index of the position that counts `characters` code points from the start.
qsizetype utf16Index(const QString &text, int characters)
{
    qsizetype i = 0;
    for (; characters > 0 && i < text.size(); --characters)
        i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    return i;
}

// Text before the word at the caret that the model reads, and that learning compares.
constexpr qsizetype ContextChars = 300;
// A longer jump of the caret is a load or a paste, not writing: nothing is learnt from it.
constexpr qsizetype LongestTypedStep = 64;
// Words whose learning an undo can still take back.
constexpr int RecentlyLearntKept = 50;
// Learnt words are saved after this many, and at the end.
constexpr int SaveEvery = 25;
// A user-model file larger than this is not read.
constexpr qint64 MaxUserModelBytes = 64 * 1024 * 1024;
// A user vocabulary larger than this is no list of one person's words: nothing is added to it.
constexpr qint64 MaxUserVocabularyBytes = 64 * 1024 * 1024;

} // namespace

WordPrediction::WordPrediction(SettingsStore &settings, OutputText &output, QString programFolder)
    : m_settings(settings)
    , m_output(output)
    , m_programFolder(std::move(programFolder))
{}

WordPrediction::~WordPrediction()
{
    if (m_loading.valid())
        m_loading.wait();
    saveUserModel();
}

bool WordPrediction::learning() const
{
    // Read as text: a profile written before this line gets the built-in value (on).
    return m_settings.GetParamStr(Setting::LearnFromWriting).trimmed() != QLatin1String("0");
}

QString WordPrediction::languageModelFile() const
{
    const QString named = m_settings.GetParamStr(Setting::LanguageModelFile).trimmed();
    if (!named.isEmpty())
        return QDir(m_programFolder).absoluteFilePath(named);
    const QString language = m_settings.GetParamStr(Setting::Language).trimmed();
    const QString suffix = language.startsWith(QLatin1String("Rus"), Qt::CaseInsensitive) ? QStringLiteral("Ru")
        : language.startsWith(QLatin1String("Fre"), Qt::CaseInsensitive)                  ? QStringLiteral("Fr")
                                                                                          : QStringLiteral("En");
    return QDir(m_programFolder).absoluteFilePath(QStringLiteral("LanguageModel-%1.clm").arg(suffix));
}

QString WordPrediction::userModelFile() const
{
    QString model = QFileInfo(languageModelFile()).completeBaseName();
    return QDir(m_programFolder)
        .absoluteFilePath(model.replace(QLatin1String("LanguageModel"), QLatin1String("LearntWords"))
                          + QStringLiteral(".clu"));
}

void WordPrediction::holdModelLoading()
{
    m_loadingHeld = true;
}

void WordPrediction::releaseModelLoading()
{
    m_loadingHeld = false;
    if (std::exchange(m_loadingAsked, false) && m_ranking == Ranking::LanguageModel)
        startLoadingLanguageModel();
}

void WordPrediction::startLoadingLanguageModel()
{
    if (m_loadingHeld) {
        m_loadingAsked = true;
        return;
    }
    const QString modelFile = languageModelFile();
    if (modelFile == m_modelFile && (m_predictor || m_loading.valid()))
        return;
    if (m_loading.valid())
        m_loading.wait();
    saveUserModel();
    m_predictor.reset();
    m_recentlyLearnt.clear();
    m_modelFile = modelFile;
    const QString userFile = userModelFile();
    // The list shown until the model is there is the file order's (none before a first
    // letter): it is built again once the model is ready, without waiting for the next key.
    const auto rebuildWhenLoaded = [this] {
        if (m_loading.valid())
            m_loading.wait(); // the worker posts just before it returns
        RefreshSuggestions();
    };
    QObject *receiver = m_loadedReceiver.get();
    // Reading the model and training the letter model take tens of milliseconds: never on the
    // way to the first paint.
    m_loading = std::async(std::launch::async, [modelFile, userFile, receiver, rebuildWhenLoaded] {
        const auto post =
            qScopeGuard([&] { QMetaObject::invokeMethod(receiver, rebuildWhenLoaded, Qt::QueuedConnection); });
        LoadedModel loaded;
        loaded.userModelFile = userFile;
        auto model = std::make_shared<NgramModel>();
        QString error;
        if (!model->load(modelFile, &error)) {
            loaded.error =
                QStringLiteral("No language model ") + modelFile + QStringLiteral(" (") + error + QLatin1Char(')');
            return loaded;
        }
        loaded.predictor = std::make_unique<LanguagePredictor>(model);
        QByteArray bytes;
        if (QFileInfo::exists(userFile)
            && (!readRegularFile(userFile, MaxUserModelBytes, &bytes, &error)
                || !loaded.predictor->userModel().deserialise(bytes, model->language())))
            loaded.error =
                QStringLiteral("Learnt words ignored: ") + userFile + QStringLiteral(" is damaged or not ours");
#if defined(__GLIBC__)
        // What loading and the start-up before it freed is handed back rather than kept
        // resident for the whole run: the last of the start-up work, off the GUI thread.
        malloc_trim(0);
#endif
        return loaded;
    });
}

LanguagePredictor *WordPrediction::predictor()
{
    if (!m_predictor && m_loading.valid() && m_loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        LoadedModel loaded = m_loading.get();
        if (!loaded.error.isEmpty())
            WriteLog(loaded.error);
        m_predictor = std::move(loaded.predictor);
        m_predictorUserFile = loaded.userModelFile;
        m_userModelDirty = false;
        m_unsavedLearnt = 0;
    }
    return m_predictor.get();
}

bool WordPrediction::waitForLanguageModel()
{
    if (m_loadingHeld)
        releaseModelLoading();
    if (m_loading.valid())
        m_loading.wait();
    return predictor() != nullptr;
}

void WordPrediction::saveUserModel()
{
    if (!m_predictor || !m_userModelDirty || m_predictorUserFile.isEmpty())
        return;
    QString error;
    if (!writeFileSafely(m_predictorUserFile, m_predictor->userModel().serialise(m_predictor->model().language()),
                         &error)) {
        WriteLog(QStringLiteral("Cannot write ") + m_predictorUserFile + QStringLiteral(" (") + error
                 + QLatin1Char(')'));
        return;
    }
    m_userModelDirty = false;
    m_unsavedLearnt = 0;
}

void WordPrediction::forgetLearntWords()
{
    waitForLanguageModel();
    if (m_predictor)
        m_predictor->userModel().clear();
    m_recentlyLearnt.clear();
    m_userModelDirty = false;
    m_unsavedLearnt = 0;
    const QString file = m_predictorUserFile.isEmpty() ? userModelFile() : m_predictorUserFile;
    if (QFileInfo::exists(file) && !QFile::remove(file))
        WriteLog(QStringLiteral("Cannot remove ") + file);
    m_stale = true;
    RefreshSuggestions(QString());
}

QString WordPrediction::followCase(const QString &typed, const QString &word)
{
    int letters = 0, capitals = 0;
    for (const QChar c : typed)
        if (c.isLetter()) {
            ++letters;
            capitals += c.isUpper() ? 1 : 0;
        }
    if (letters >= 2 && capitals == letters)
        return word.toUpper();
    if (letters > 0 && typed.front().isUpper() && !word.isEmpty())
        return word.left(1).toUpper() + word.mid(1);
    return word;
}

QString WordPrediction::mainVocabularyFile() const
{
    return m_settings.GetParamStr(Setting::MainVocabularyFile);
}

QString WordPrediction::userVocabularyFile() const
{
    // Read from and written to the program folder, so the words learnt in one run are there in
    // the next, whatever the working folder.
    const QString name = m_settings.GetParamStr(Setting::UserVocabularyFile);
    if (name.trimmed().isEmpty())
        return {};
    return QDir(m_programFolder).absoluteFilePath(name);
}

void WordPrediction::loadVocabularies()
{
    m_numberChars.clear();
    for (const char32_t c : m_settings.GetParamStr(Setting::NumberChars).toUcs4())
        m_numberChars << QString::fromUcs4(&c, 1);
    m_letterText = m_settings.GetParamStr(Setting::WordChars);
    m_letters.clear();
    for (const char32_t c : codePoints(m_letterText))
        m_letters.insert(c);
    const FileStamp main = stampOf(mainVocabularyFile());
    const FileStamp user = stampOf(userVocabularyFile());
    // A rebuild that changed nothing about the files need not read a large vocabulary again.
    if (!m_loaded || main != m_mainStamp || user != m_userStamp) {
        m_vocabulary.load(main.path, user.path);
        for (const QString &word : std::as_const(m_unsaved))
            if (!m_vocabulary.contains(word))
                m_vocabulary.addWord(word);
        m_mainStamp = main;
        m_userStamp = user;
        m_loaded = true;
    }
    m_ranking = m_settings.GetParamStr(Setting::SuggestionRanking).trimmed() == QLatin1String("0")
        ? Ranking::FileOrder
        : Ranking::LanguageModel;
    if (m_ranking == Ranking::LanguageModel)
        startLoadingLanguageModel();
    // The list on screen belongs to the old vocabulary and number characters.
    m_stale = true;
    RefreshSuggestions(QString());
}

QList<double> WordPrediction::keyProbabilities(const QStringList &typedTexts, OtherKeys others)
{
    LanguagePredictor *model = predictor();
    if (!model || typedTexts.isEmpty())
        return {};
    // One symbol per distinct character typed by a key. A key that puts in a suggested word gets
    // the chance that the word at the caret is that word; the letters share what is left. Keys
    // that type anything else (commands, nothing) share a small part, so they stay reachable.
    constexpr double kOtherKeysShare = 0.03;
    constexpr double kMostForWords = 0.9;
    // A key that takes text back is what a user needs after every mistake: never a long shot.
    constexpr double kTakeBackShare = 0.05;
    QList<char32_t> alphabet;
    QList<int> symbolOfKey;
    QList<int> keysOfSymbol;
    QList<double> wordOfKey;
    double wordsShare = 0;
    int otherKeys = 0;
    int takeBackKeys = 0;
    for (const QString &typed : typedTexts)
        takeBackKeys += typed == QString(SuggestionKeys::kTakeBack) ? 1 : 0;
    const double takeBack = takeBackKeys > 0 ? kTakeBackShare / takeBackKeys : 0.0;
    // The word typed so far, offered as it is, ends it as the space bar does: the user reaches
    // for the space, and the key keeps only a little of the word's chance.
    constexpr double kTypedWordOffered = 0.05;
    // A suggestion key puts in its word and a space.
    const auto wordIn = [](const QString &typed) {
        return typed.size() > 1 && typed.endsWith(QLatin1Char(' ')) ? QStringView(typed).chopped(1) : QStringView(typed);
    };
    const QString text = m_output.text();
    const qsizetype caret = utf16Index(text, m_output.selStart() + m_output.selLength());
    const QString typedSoFar = LanguagePredictor::contextOf(QStringView(text).left(caret)).prefix;
    for (const QString &typed : typedTexts) {
        if (typed == QString(SuggestionKeys::kTakeBack)) {
            symbolOfKey << -1;
            wordOfKey << takeBack;
            continue;
        }
        const QList<uint> codes = typed.toCaseFolded().toUcs4();
        double word = 0;
        if (codes.size() > 1)
            for (const Suggestion &suggestion : std::as_const(m_suggestions))
                if (suggestion.word.compare(wordIn(typed), Qt::CaseInsensitive) == 0)
                    word = suggestion.probability;
        if (word > 0 && !typedSoFar.isEmpty() && wordIn(typed).toString().toLower() == typedSoFar)
            word *= kTypedWordOffered;
        wordOfKey << word;
        wordsShare += word;
        if (codes.size() != 1) {
            symbolOfKey << -1;
            otherKeys += word > 0 ? 0 : 1;
            continue;
        }
        qsizetype symbol = alphabet.indexOf(char32_t(codes[0]));
        if (symbol < 0) {
            alphabet << char32_t(codes[0]);
            keysOfSymbol << 0;
            symbol = alphabet.size() - 1;
        }
        ++keysOfSymbol[symbol];
        symbolOfKey << int(symbol);
    }
    std::vector<double> p = alphabet.isEmpty()
        ? std::vector<double>()
        : model->nextSymbolProbabilities(QStringView(text).left(caret), alphabet);
    // Where the words offered are weighed among the keys, a user who sees the word they want
    // offered takes it rather than typing on: each offered word's chance leaves the letter it
    // would go on with, which keeps only the words not offered.
    if (!p.empty() && others == OtherKeys::SmallShare) {
        double removed = 0;
        for (qsizetype k = 0; k < typedTexts.size(); ++k) {
            const QString word = wordIn(typedTexts[k]).toString().toLower();
            if (symbolOfKey[k] >= 0 || typedTexts[k] == QString(SuggestionKeys::kTakeBack) || !(wordOfKey[k] > 0)
                || word.size() <= typedSoFar.size() || !word.startsWith(typedSoFar))
                continue;
            const qsizetype symbol =
                alphabet.indexOf(char32_t(word.mid(typedSoFar.size()).toCaseFolded().toUcs4().value(0)));
            if (symbol < 0)
                continue;
            // A twentieth of the letter's chance stays: the user may still type the word out.
            const double cut = std::min(wordOfKey[k], 0.95 * p[size_t(symbol)]);
            p[size_t(symbol)] -= cut;
            removed += cut;
        }
        for (double &share : p)
            share /= 1 - removed;
    }
    const auto markShare = [](char32_t c) {
        // How often a word is followed by each closing mark rather than a space (the model's
        // counts have no punctuation; these are English text's usual shares).
        switch (c) {
        case U'.': return 0.07;
        case U',': return 0.05;
        case U'?': return 0.02;
        case U'!': return 0.01;
        case U':': return 0.003;
        case U';': return 0.002;
        default: return 0.0;
        }
    };
    const qsizetype space = alphabet.indexOf(U' ');
    // Right after a word the model gives its end to the space alone: the marks that may end it
    // take their shares of that.
    const auto giveMarksTheirShare = [&](std::vector<double> &dist) {
        if (space < 0)
            return;
        const double end = dist[size_t(space)];
        for (qsizetype i = 0; i < alphabet.size(); ++i)
            if (const double share = markShare(alphabet[i]); share > 0) {
                dist[size_t(i)] += end * share;
                dist[size_t(space)] -= end * share;
            }
    };
    const bool afterLetter = caret > 0 && text[caret - 1].isLetter();
    if (!p.empty() && afterLetter)
        giveMarksTheirShare(p);
    // After the space a picked word brought, a closing mark is as likely as right after the word
    // (it takes the space's place); everything else comes after the space.
    if (!p.empty() && caret > 1 && text[caret - 2].isLetter() && autoSpaceBeforeCaret()) {
        std::vector<double> atWord = model->nextSymbolProbabilities(QStringView(text).left(caret - 1), alphabet);
        giveMarksTheirShare(atWord);
        double marks = 0;
        for (qsizetype i = 0; i < alphabet.size(); ++i)
            marks += markShare(alphabet[i]) > 0 ? atWord[size_t(i)] : 0.0;
        for (qsizetype i = 0; i < alphabet.size(); ++i)
            p[size_t(i)] = markShare(alphabet[i]) > 0 ? atWord[size_t(i)] : (1 - marks) * p[size_t(i)];
    }
    // After a closing mark a space nearly always follows: the model, which knows no marks, would
    // see the start of a word there and give the space nothing.
    constexpr double kSpaceAfterMark = 0.9;
    if (!p.empty() && space >= 0 && caret > 0 && markShare(text[caret - 1].unicode()) > 0) {
        for (double &share : p)
            share *= 1 - kSpaceAfterMark;
        p[size_t(space)] += kSpaceAfterMark;
    }
    const double wordsScale = wordsShare > kMostForWords ? kMostForWords / wordsShare : 1.0;
    const double lettersShare =
        1.0 - (otherKeys > 0 ? kOtherKeysShare : 0.0) - wordsShare * wordsScale - takeBack * takeBackKeys;
    QList<double> priors;
    if (others == OtherKeys::Unknown) {
        // Only what types one character is known; a word or a command keeps its own timing.
        for (const int symbol : std::as_const(symbolOfKey))
            priors << (symbol < 0 ? -1.0 : p[size_t(symbol)] / keysOfSymbol[symbol]);
        return priors;
    }
    for (qsizetype k = 0; k < symbolOfKey.size(); ++k) {
        const int symbol = symbolOfKey[k];
        priors << (typedTexts[k] == QString(SuggestionKeys::kTakeBack) ? takeBack
                       : wordOfKey[k] > 0                              ? wordOfKey[k] * wordsScale
                       : symbol < 0                                    ? kOtherKeysShare / otherKeys
                                    : lettersShare * p[size_t(symbol)] / keysOfSymbol[symbol]);
    }
    return priors;
}

QString WordPrediction::CurrentWord()
{
    const QString text = m_output.text();
    const qsizetype caret = utf16Index(text, m_output.selStart() + m_output.selLength());

    qsizetype begin = caret;
    int before = 0;
    while (begin > 0) {
        qsizetype at = begin - 1;
        if (text[at].isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate())
            --at;
        const char32_t c = QStringView(text).mid(at, begin - at).toUcs4().value(0);
        if (!isLetter(c))
            break;
        begin = at;
        ++before;
    }
    qsizetype end = caret;
    int after = 0;
    while (end < text.size()) {
        const qsizetype width =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
        const char32_t c = QStringView(text).mid(end, width).toUcs4().value(0);
        if (!isLetter(c))
            break;
        end += width;
        ++after;
    }
    m_charsBefore = before;
    m_charsAfter = after;
    const QString word = text.mid(begin, end - begin);
    if (word != m_currentWord) {
        m_currentWord = word;
        notify();
    }
    return word;
}

void WordPrediction::RefreshSuggestions(const QString &prefix)
{
    m_prefix = prefix.isEmpty() ? CurrentWord() : prefix;
    LanguagePredictor *model = m_ranking == Ranking::LanguageModel ? predictor() : nullptr;
    QString query = m_prefix;
    LanguagePredictor::Context context;
    if (model) {
        const QString text = m_output.text();
        const qsizetype caret = utf16Index(text, m_output.selStart() + m_output.selLength());
        const QString tail = text.mid(std::max<qsizetype>(0, caret - ContextChars),
                                      caret - std::max<qsizetype>(0, caret - ContextChars));
        if (learning())
            learnFinishedWords(tail, int(caret));
        // The words before the word at the caret, whatever of it is typed.
        qsizetype wordStart = tail.size();
        while (wordStart > 0 && isLetter(tail[wordStart - 1].unicode()))
            --wordStart;
        context = LanguagePredictor::contextOf(QString(tail.left(wordStart) + m_prefix));
        query = context.words.join(QLatin1Char(' ')) + QLatin1Char('|') + m_prefix;
    }
    if (!m_stale && query == m_lastPrefix)
        return;
    m_stale = false;
    m_lastPrefix = query;
    ++m_rebuilds;
    m_suggestions.clear();
    const int limit = std::min(int(m_numberChars.size()), MaxSuggestions);
    QStringList words;
    QList<double> probabilities;
    if (model) {
        const QList<LanguagePredictor::Prediction> predictions = model->predictWords(context, limit);
        const double prefixProbability = predictions.isEmpty() ? 1 : model->prefixProbability(context);
        for (const LanguagePredictor::Prediction &prediction : predictions) {
            words << followCase(m_prefix, prediction.word);
            probabilities << std::min(1.0, prediction.probability / prefixProbability);
        }
        // The vocabulary files' words the model does not offer (the user's own list among them).
        for (const QString &word : m_vocabulary.matches(m_prefix, limit)) {
            if (words.size() >= limit)
                break;
            if (!words.contains(word, Qt::CaseInsensitive))
                words << followCase(m_prefix, word);
        }
    } else {
        words = m_vocabulary.matches(m_prefix, limit);
    }
    for (int j = 0; j < words.size(); ++j)
        m_suggestions << Suggestion{m_numberChars[j], words[j], probabilities.value(j)};
    notify();
}

QStringList WordPrediction::suggestedWords() const
{
    QStringList words;
    for (const Suggestion &suggestion : m_suggestions)
        words << suggestion.word;
    return words;
}

void WordPrediction::learnFinishedWords(const QString &tail, int caret)
{
    const qsizetype step = caret - m_lastCaret;
    // Only what was typed since the last refresh: the old text must be the start of the new.
    if (m_lastCaret >= 0 && step > 0 && step <= LongestTypedStep && step <= tail.size()
        && m_lastTail.endsWith(QStringView(tail).left(tail.size() - step))) {
        for (qsizetype end = tail.size() - step; end < tail.size(); ++end) {
            // A digit after letters does not finish a word ("mp3"); it is also what the editor's
            // typing nudge types and erases after every key, which would learn every prefix.
            if (end == 0 || LanguagePredictor::isWordCharacter(tail[end]) || tail[end].isDigit()
                || !LanguagePredictor::isWordCharacter(tail[end - 1]))
                continue;
            qsizetype begin = end;
            while (begin > 0 && LanguagePredictor::isWordCharacter(tail[begin - 1]))
                --begin;
            // A word cut by the start of the tail is not known whole.
            if (begin == 0 && tail.size() == ContextChars)
                continue;
            const QString word = tail.mid(begin, end - begin);
            const QStringList context = LanguagePredictor::contextOf(QStringView(tail).left(begin)).words;
            m_predictor->learn(context, word);
            m_recentlyLearnt.append({context, word, caret - (tail.size() - end)});
            if (m_recentlyLearnt.size() > RecentlyLearntKept)
                m_recentlyLearnt.removeFirst();
            m_userModelDirty = true;
            if (++m_unsavedLearnt >= SaveEvery)
                saveUserModel();
        }
    }
    m_lastTail = tail;
    m_lastCaret = caret;
}

bool WordPrediction::PickSuggestion(const QString &key)
{
    const QString wanted = key.toLower();
    for (const Suggestion &suggestion : std::as_const(m_suggestions)) {
        if (suggestion.number.toLower() != wanted)
            continue;
        // Copied: replacing the text refreshes the list under our feet. Only the first
        // suggestion with this number: a second replacement would land on the text just inserted.
        putWordAtCaret(QString(suggestion.word), false);
        return true;
    }
    return false;
}

void WordPrediction::unlearnAfter(int caret)
{
    const qsizetype at = utf16Index(m_output.text(), caret);
    while (!m_recentlyLearnt.isEmpty() && m_recentlyLearnt.last().end >= at) {
        const Learnt learnt = m_recentlyLearnt.takeLast();
        if (m_predictor) {
            m_predictor->userModel().unlearn(learnt.context, learnt.word);
            m_userModelDirty = true;
        }
    }
    m_stale = true;
}

bool WordPrediction::pickSuggestionAt(int index)
{
    if (index < 0 || index >= m_suggestions.size())
        return false;
    putWordAtCaret(QString(m_suggestions[index].word), true);
    return true;
}

void WordPrediction::putWordAtCaret(QString word, bool withSpace)
{
    // The word around the caret as it is now, even when the caret moved since the list was
    // built; with a selection, the caret is its end.
    CurrentWord();
    const int caret = m_output.selStart() + m_output.selLength();
    const int before = m_charsBefore;
    int after = m_charsAfter;
    word = followCase(m_currentWord, word);
    if (withSpace) {
        // A space already after the word is stepped over rather than doubled; a mark after the
        // word wants none.
        const QString text = m_output.text();
        const qsizetype end = utf16Index(text, caret + after);
        const QChar next = end < text.size() ? text[end] : QChar();
        if (next == QLatin1Char(' '))
            ++after;
        if (isClosingPunctuation(QString(next)))
            withSpace = false;
        else
            word += QLatin1Char(' ');
    }
    m_output.setSelStart(caret - before);
    m_output.setSelLength(before + after);
    m_output.replaceSelection(word);
    m_output.postTypingNudge();
    m_prefix.clear();
    if (withSpace)
        markAutoSpaceAtCaret();
    ExtendPrefix(QStringLiteral(" "));
}

void WordPrediction::markAutoSpaceAtCaret()
{
    m_autoSpaceCaret = m_output.selStart() + m_output.selLength();
    m_autoSpaceTextSize = m_output.text().size();
}

bool WordPrediction::autoSpaceStillBeforeCaret() const
{
    if (m_autoSpaceCaret < 0)
        return false;
    const QString text = m_output.text();
    const int caret = m_output.selStart();
    const qsizetype at = utf16Index(text, caret);
    return m_output.selLength() == 0 && caret == m_autoSpaceCaret && text.size() == m_autoSpaceTextSize && at > 0
        && text[at - 1] == QLatin1Char(' ');
}

bool WordPrediction::autoSpaceBeforeCaret()
{
    const bool still = autoSpaceStillBeforeCaret();
    if (!still)
        m_autoSpaceCaret = -1;
    return still;
}

void WordPrediction::ExtendPrefix(const QString &text)
{
    if (m_letterText.contains(text))
        m_prefix += text;
    else
        m_prefix.clear();
    RefreshSuggestions(m_prefix);
}

WordPrediction::FileStamp WordPrediction::stampOf(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {path};
    return {path, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

bool WordPrediction::learn(const QString &word)
{
    if (codePointCount(word) < 4 || m_vocabulary.contains(word))
        return false;
    m_vocabulary.addWord(word);
    m_unsaved << word;
    return true;
}

void WordPrediction::AddWordsToVocabulary(bool lastOnly)
{
    int added = 0;
    if (lastOnly) {
        added += learn(CurrentWord()) ? 1 : 0;
    } else {
        const QString text = m_output.text() + QLatin1Char(' ');
        QString word;
        for (const char32_t c : text.toUcs4()) {
            if (isLetter(c)) {
                word += QString::fromUcs4(&c, 1);
                continue;
            }
            added += learn(word) ? 1 : 0;
            word.clear();
        }
    }
    if (added > 0)
        saveUserVocabulary();
}

void WordPrediction::saveUserVocabulary()
{
    const QString file = userVocabularyFile();
    if (file.isEmpty())
        return;
    // The words are added to the file as it is now, read again byte for byte: words another
    // program wrote meanwhile stay, and a file in another encoding is never re-encoded.
    QByteArray bytes;
    QString error;
    if (!readRegularFile(file, MaxUserVocabularyBytes, &bytes, &error) && QFileInfo::exists(file)) {
        WriteLog(QStringLiteral("Cannot add words to ") + file + QStringLiteral(" (") + error + QLatin1Char(')'));
        return;
    }
    const bool utf8 = QByteArrayView(bytes).isValidUtf8();
    QSet<QString> present;
    for (const QString &line : WorkFile::decode(bytes).split(QLatin1Char('\n')))
        present.insert(Vocabulary::upper(line.trimmed()));
    const QByteArray lineEnd = bytes.contains("\r\n") || !bytes.contains('\n') ? "\r\n" : "\n";
    QByteArray added;
    for (const QString &word : std::as_const(m_unsaved)) {
        if (present.contains(Vocabulary::upper(word)))
            continue;
        present.insert(Vocabulary::upper(word));
        // A Latin-1 file gets its new words in Latin-1 where they can be written so.
        const bool latin1 = !utf8 && QString::fromLatin1(word.toLatin1()) == word;
        added += (latin1 ? word.toLatin1() : word.toUtf8()) + lineEnd;
    }
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += lineEnd;
    // A failed save keeps the words for this run; the old file stays whole.
    if (!added.isEmpty() && !writeFileSafely(file, bytes + added, &error)) {
        WriteLog(QStringLiteral("Cannot write ") + file + QStringLiteral(" (") + error + QLatin1Char(')'));
        return;
    }
    m_unsaved.clear();
    m_userStamp = stampOf(file);
}

void WordPrediction::notify()
{
    if (changed)
        changed();
}
