#include "LanguagePredictor.h"

#include <QSet>

#include <algorithm>

namespace {

// The user model's share grows with the words learnt: MaxUserShare * n / (n + UserShareHalfway).
constexpr double MaxUserShare = 0.6;
constexpr double UserShareHalfway = 300;
// A context seen this many times per different word that followed it gives its continuations
// half the probability.
constexpr double ContextTrust = 2.0;
// Every symbol keeps this share, so that nothing typed is ever impossible.
constexpr double SymbolFloor = 2e-4;

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

} // namespace

LanguagePredictor::LanguagePredictor(std::shared_ptr<const NgramModel> model)
    : m_model(model ? std::move(model) : std::make_shared<const NgramModel>())
{
    // Straight from the model's keys: a copy of them all would outweigh the letter model.
    if (m_model->isEmpty())
        m_letters.train({QStringLiteral("the"), QStringLiteral("and")});
    else
        m_letters.train(m_model->wordCount(), [this](int id) { return m_model->keyView(id); });
}

bool LanguagePredictor::isWordCharacter(QChar c)
{
    return c.isLetter() || c.isMark() || isApostrophe(c);
}

LanguagePredictor::Context LanguagePredictor::contextOf(QStringView text)
{
    Context context;
    qsizetype end = text.size();
    qsizetype begin = end;
    while (begin > 0 && isWordCharacter(text[begin - 1]))
        --begin;
    QStringView prefix = text.mid(begin, end - begin);
    while (!prefix.isEmpty() && isApostrophe(prefix.front()))
        prefix = prefix.mid(1);
    context.prefix = prefix.toString().toLower();
    // Earlier words: only spaces between them; punctuation, digits or a line break end a phrase.
    qsizetype position = begin;
    while (context.words.size() < 2) {
        qsizetype wordEnd = position;
        while (wordEnd > 0 && (text[wordEnd - 1] == QLatin1Char(' ') || text[wordEnd - 1] == QLatin1Char('\t')))
            --wordEnd;
        if (wordEnd == position)
            break;
        qsizetype wordBegin = wordEnd;
        while (wordBegin > 0 && isWordCharacter(text[wordBegin - 1]))
            --wordBegin;
        QStringView word = text.mid(wordBegin, wordEnd - wordBegin);
        while (!word.isEmpty() && isApostrophe(word.front()))
            word = word.mid(1);
        if (word.isEmpty())
            break;
        context.words.prepend(word.toString().toLower());
        position = wordBegin;
    }
    return context;
}

LanguagePredictor::Mixture LanguagePredictor::mixture(const QStringList &context) const
{
    Mixture mix;
    std::vector<int> baseIds, userIds;
    for (const QString &word : context) {
        baseIds.push_back(m_model->idOf(word));
        userIds.push_back(m_user.idOf(word));
    }
    // An unknown word cuts the context: what came before it says nothing here.
    auto cut = [](std::vector<int> &ids) {
        const auto unknown = std::find(ids.rbegin(), ids.rend(), -1);
        ids.erase(ids.begin(), unknown.base());
    };
    cut(baseIds);
    cut(userIds);
    const NgramModel::Conditional base = m_model->conditional(baseIds);
    // What the user wrote after this very context comes first, trusted the more the more often
    // the context was seen and the fewer different words followed it (Witten-Bell style).
    double weight = 1.0;
    for (const UserModel::Continuations &level : {m_user.afterTwo(userIds), m_user.afterOne(userIds)}) {
        if (!level.next || !(level.total > 0))
            continue;
        const double trust = level.total / (level.total + ContextTrust * double(level.next->size()));
        for (auto it = level.next->cbegin(); it != level.next->cend(); ++it)
            mix.userSparse[it.key()] += weight * trust * it.value() / level.total;
        weight *= 1 - trust;
    }
    // Then the user's words without context beside the shipped model in context; the user's
    // unigram leaves words/(tokens + words) for words not learnt, which go to the shipped model.
    const double tokens = m_user.tokenCount();
    const double words = m_user.wordCount();
    const double share = tokens > 0 ? MaxUserShare * tokens / (tokens + UserShareHalfway) : 0.0;
    const double unseen = tokens > 0 ? words / (tokens + words) : 0.0;
    mix.baseWeight = weight * ((1 - share) + share * unseen);
    mix.userWeight = weight * share;
    for (const auto &[id, p] : base.sparse)
        mix.baseSparse[id] += mix.baseWeight * p;
    mix.baseUnigram = mix.baseWeight * base.unigramWeight;
    mix.userUnigram = mix.userWeight;
    mix.unknown = mix.baseUnigram * (m_model->isEmpty() ? 1.0 : m_model->unknownMass());
    return mix;
}

double LanguagePredictor::probability(const Mixture &mix, int base, int user) const
{
    double p = 0;
    if (base >= 0)
        p += mix.baseSparse.value(base, 0.0) + mix.baseUnigram * m_model->unigram(base);
    if (user >= 0)
        p += mix.userSparse.value(user, 0.0) + mix.userUnigram * m_user.unigram(user);
    return p;
}

QList<LanguagePredictor::Prediction> LanguagePredictor::predictWords(const Context &context, int count) const
{
    if (count <= 0)
        return {};
    const Mixture mix = mixture(context.words);
    const QString &prefix = context.prefix;
    QSet<QString> candidates;
    const int wanted = 2 * count;
    // The shipped words' keys and display forms as they lie in the model, uncopied: they live
    // as long as the call (only the words handed back are copied).
    const auto inModel = [](QStringView text) { return QString::fromRawData(text.constData(), text.size()); };
    // The shipped words with the highest unigram in the prefix's range.
    const auto [baseBegin, baseEnd] = m_model->prefixRange(prefix);
    if (prefix.isEmpty()) {
        const auto &ranked = m_model->byFrequency();
        for (int i = 0; i < std::min(wanted, int(ranked.size())); ++i)
            candidates.insert(inModel(m_model->keyView(ranked[size_t(i)])));
    } else {
        std::vector<std::pair<double, int>> range;
        for (int id = baseBegin; id < baseEnd; ++id)
            range.push_back({m_model->unigram(id), id});
        const auto top = range.begin() + std::min<qsizetype>(wanted, qsizetype(range.size()));
        std::partial_sort(range.begin(), top, range.end(), std::greater<>());
        for (auto it = range.begin(); it != top; ++it)
            candidates.insert(inModel(m_model->keyView(it->second)));
    }
    // The user's words likewise: the most frequent overall when any word will do.
    if (prefix.isEmpty()) {
        const auto &top = m_user.topWords();
        for (size_t i = 0; i < std::min(size_t(wanted), top.size()); ++i)
            candidates.insert(m_user.key(top[i]));
    } else {
        const auto [userBegin, userEnd] = m_user.prefixRange(prefix);
        std::vector<std::pair<double, int>> userRange;
        userRange.reserve(size_t(userEnd - userBegin));
        for (int position = userBegin; position < userEnd; ++position) {
            const int id = m_user.idAt(position);
            userRange.push_back({m_user.unigram(id), id});
        }
        const auto userTop = userRange.begin() + std::min<qsizetype>(wanted, qsizetype(userRange.size()));
        std::partial_sort(userRange.begin(), userTop, userRange.end(), std::greater<>());
        for (auto it = userRange.begin(); it != userTop; ++it)
            if (it->first > 0) // a word whose every use was undone
                candidates.insert(m_user.key(it->second));
    }
    // And every continuation of the context.
    for (auto it = mix.baseSparse.cbegin(); it != mix.baseSparse.cend(); ++it)
        if (m_model->keyView(it.key()).startsWith(prefix))
            candidates.insert(inModel(m_model->keyView(it.key())));
    for (auto it = mix.userSparse.cbegin(); it != mix.userSparse.cend(); ++it)
        if (m_user.key(it.key()).startsWith(prefix))
            candidates.insert(m_user.key(it.key()));

    QList<Prediction> result;
    for (const QString &key : std::as_const(candidates)) {
        const int base = m_model->idOf(key);
        const int user = m_user.idOf(key);
        const QString word = base >= 0 ? inModel(m_model->displayView(base)) : m_user.display(user);
        result.push_back({word, probability(mix, base, user)});
    }
    std::sort(result.begin(), result.end(), [](const Prediction &a, const Prediction &b) {
        return a.probability != b.probability ? a.probability > b.probability : a.word < b.word;
    });
    if (result.size() > count)
        result.resize(count);
    for (Prediction &prediction : result)
        prediction.word = QString(prediction.word.constData(), prediction.word.size());
    return result;
}

double LanguagePredictor::prefixProbability(const Context &context) const
{
    const QString &prefix = context.prefix;
    if (prefix.isEmpty())
        return 1;
    const Mixture mix = mixture(context.words);
    double mass = 0;
    for (auto it = mix.baseSparse.cbegin(); it != mix.baseSparse.cend(); ++it)
        if (m_model->keyView(it.key()).startsWith(prefix))
            mass += it.value();
    for (auto it = mix.userSparse.cbegin(); it != mix.userSparse.cend(); ++it)
        if (m_user.key(it.key()).startsWith(prefix))
            mass += it.value();
    if (!m_model->isEmpty()) {
        const auto [baseBegin, baseEnd] = m_model->prefixRange(prefix);
        mass += mix.baseUnigram * m_model->unigramSum(baseBegin, baseEnd);
    }
    const auto [userBegin, userEnd] = m_user.prefixRange(prefix);
    if (userEnd > userBegin)
        mass += mix.userUnigram * m_user.unigramSum(userBegin, userEnd);
    mass += mix.unknown * m_letters.prefixProbability(prefix);
    return std::clamp(mass, 1e-12, 1.0);
}

std::vector<double> LanguagePredictor::nextSymbolProbabilities(QStringView textBefore,
                                                               const QList<char32_t> &alphabet) const
{
    const Context context = contextOf(textBefore);
    const QString &prefix = context.prefix;
    const Mixture mix = mixture(context.words);
    const qsizetype length = prefix.size();

    // Mass of the words that go on with each next letter (sparse parts first).
    QHash<QChar, double> letterMass;
    double endMass = 0;
    auto addSparse = [&](QStringView key, double p) {
        if (!key.startsWith(prefix))
            return;
        if (key.size() == length)
            endMass += p;
        else
            letterMass[key[length]] += p;
    };
    for (auto it = mix.baseSparse.cbegin(); it != mix.baseSparse.cend(); ++it)
        addSparse(m_model->keyView(it.key()), it.value());
    for (auto it = mix.userSparse.cbegin(); it != mix.userSparse.cend(); ++it)
        addSparse(m_user.key(it.key()), it.value());
    if (const int base = m_model->idOf(prefix); base >= 0 && length > 0)
        endMass += mix.baseUnigram * m_model->unigram(base);
    if (const int user = m_user.idOf(prefix); user >= 0 && length > 0)
        endMass += mix.userUnigram * m_user.unigram(user);
    const double unknown = mix.unknown * m_letters.prefixProbability(prefix);
    endMass += unknown * m_letters.probability(prefix, LetterModel::WordEnd);

    std::vector<double> result(size_t(alphabet.size()), 0.0);
    std::vector<int> separators;
    int space = -1;
    for (qsizetype i = 0; i < alphabet.size(); ++i) {
        const char32_t symbol = alphabet[i];
        const QString text = QString::fromUcs4(&symbol, 1);
        if (!text.front().isLetter() && !text.front().isMark() && !isApostrophe(text.front())) {
            separators.push_back(int(i));
            if (symbol == U' ')
                space = int(i);
            continue;
        }
        const QString lower = text.toLower();
        // An upper-case letter gets the mass only when its lower-case form is not in the alphabet.
        if (lower != text && alphabet.contains(lower.toUcs4().value(0)))
            continue;
        const QString extended = prefix + lower;
        double mass = letterMass.value(lower.front(), 0.0);
        const auto [baseBegin, baseEnd] = m_model->prefixRange(extended);
        if (!m_model->isEmpty())
            mass += mix.baseUnigram * m_model->unigramSum(baseBegin, baseEnd);
        const auto [userBegin, userEnd] = m_user.prefixRange(extended);
        if (userEnd > userBegin)
            mass += mix.userUnigram * m_user.unigramSum(userBegin, userEnd);
        mass += unknown
            * m_letters.probability(prefix, symbol == lower.toUcs4().value(0) ? symbol : lower.toUcs4().value(0));
        result[size_t(i)] = mass;
    }
    if (space >= 0)
        result[size_t(space)] = endMass;
    else
        for (const int i : separators)
            result[size_t(i)] = endMass / double(separators.size());

    double total = 0;
    for (const double p : result)
        total += p;
    if (!(total > 0))
        total = 1;
    const double floor = SymbolFloor;
    const double scale = (1 - floor * double(result.size())) / total;
    for (double &p : result)
        p = floor + p * scale;
    return result;
}

void LanguagePredictor::learn(const QStringList &context, const QString &word)
{
    if (!word.isEmpty())
        m_user.learn(context, word);
}
