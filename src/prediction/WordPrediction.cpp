#include "WordPrediction.h"

#include "actions/OutputText.h"
#include "actions/WorkFile.h"
#include "core/Log.h"
#include "settings/SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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

} // namespace

WordPrediction::WordPrediction(SettingsStore &settings, OutputText &output, QString programFolder)
    : m_settings(settings)
    , m_output(output)
    , m_programFolder(std::move(programFolder))
{}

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
    // The list on screen belongs to the old vocabulary and number characters.
    m_stale = true;
    RefreshSuggestions(QString());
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
    if (!m_stale && m_prefix == m_lastPrefix)
        return;
    m_stale = false;
    m_lastPrefix = m_prefix;
    ++m_rebuilds;
    m_suggestions.clear();
    const int limit = std::min(int(m_numberChars.size()), MaxSuggestions);
    const QStringList words = m_vocabulary.matches(m_prefix, limit);
    for (int j = 0; j < words.size(); ++j)
        m_suggestions << Suggestion{m_numberChars[j], words[j]};
    notify();
}

bool WordPrediction::PickSuggestion(const QString &key)
{
    const QString wanted = key.toLower();
    for (const Suggestion &suggestion : std::as_const(m_suggestions)) {
        if (suggestion.number.toLower() != wanted)
            continue;
        // Copied: replacing the text refreshes the list under our feet.
        const QString word = suggestion.word;
        // The word around the caret as it is now, even when the caret moved since the list
        // was built; with a selection, the caret is its end.
        CurrentWord();
        const int caret = m_output.selStart() + m_output.selLength();
        const int before = m_charsBefore;
        const int after = m_charsAfter;
        m_output.setSelStart(caret - before);
        m_output.setSelLength(before + after);
        m_output.replaceSelection(word);
        m_output.postTypingNudge();
        m_prefix.clear();
        ExtendPrefix(QStringLiteral(" "));
        // Only the first suggestion with this number: a second replacement would land on the
        // text just inserted.
        return true;
    }
    return false;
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
    QString error;
    // A failed save keeps the words for this run; the old file stays whole.
    if (!WorkFile::save(file, m_vocabulary.userLines().join(QLatin1Char('\n')), &error)) {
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
