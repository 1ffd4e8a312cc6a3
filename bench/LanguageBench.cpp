// The language model: loading the shipped English model, and a suggestion refresh and a letter
// distribution with no learnt words and with a user model of 100,000 words.
#include "language/LanguagePredictor.h"
#include "language/NgramModel.h"

#include <QRandomGenerator>
#include <QSet>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const QString ModelFile = QStringLiteral(CLAVIMO_BINARY_DIR "/LanguageModel-En.clm");

// The lambda runs on the first call only, so the predictors for both word counts share one loaded
// model.
std::shared_ptr<const NgramModel> shippedModel()
{
    static std::shared_ptr<const NgramModel> model = [] {
        auto loaded = std::make_shared<NgramModel>();
        loaded->load(ModelFile);
        return loaded;
    }();
    return model;
}

// A predictor that learnt `words` different words of English-like letters, in sequences.
LanguagePredictor &predictorWith(int words)
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; the cache keeps the learning from being repeated each time. References to map values
    // stay valid when other counts are added.
    static std::map<int, std::unique_ptr<LanguagePredictor>> cache;
    auto &predictor = cache[words];
    if (predictor)
        return *predictor;
    predictor = std::make_unique<LanguagePredictor>(shippedModel());
    // An index is drawn evenly from this string, so a letter that is repeated comes up more often:
    // e is frequent, z stands here once.
    const QString letters =
        QStringLiteral("eeeeeeeeeeeettttttttaaaaaaaaoooooooiiiiiiinnnnnnnsssssshhhhhhrrrrrrdddllluucmwfgypbvkjxqz");
    // The fixed seed gives the same words on every run, so timings can be compared.
    QRandomGenerator random(7);
    QStringList learnt;
    QSet<QString> distinct;
    while (learnt.size() < words) {
        QString word;
        // bounded(7) yields 0 to 6, so words have 3 to 9 letters.
        const int length = 3 + int(random.bounded(7));
        for (int i = 0; i < length; ++i)
            word += letters[int(random.bounded(letters.size()))];
        // A repeated word is dropped and another drawn, so the loop ends with exactly the
        // requested number of different words.
        if (!distinct.contains(word)) {
            distinct.insert(word);
            learnt << word;
        }
    }
    QStringList context;
    for (const QString &word : std::as_const(learnt)) {
        predictor->learn(context, word);
        context << word;
        // At most the two preceding words are kept: after w1, w2, w3 the next word is learnt with
        // w2 and w3 as its context.
        if (context.size() > 2)
            context.removeFirst();
    }
    return *predictor;
}

const QStringList Texts = {
    QStringLiteral("I would "), QStringLiteral("I would l"), QStringLiteral("I would li"), QStringLiteral("Thank you "),
    QStringLiteral("the s"),    QStringLiteral(""),          QStringLiteral("Can you t"),  QStringLiteral("we"),
};

void BM_LoadModel(benchmark::State &state)
{
    for (auto _ : state) {
        auto model = std::make_shared<NgramModel>();
        if (!model->load(ModelFile)) {
            state.SkipWithError("no model beside the benchmark");
            return;
        }
        // Building the predictor is part of the measured load time.
        LanguagePredictor predictor(model);
        benchmark::DoNotOptimize(predictor.model().wordCount());
    }
}

void BM_SuggestionRefresh(benchmark::State &state)
{
    LanguagePredictor &predictor = predictorWith(int(state.range(0)));
    qsizetype i = 0;
    for (auto _ : state) {
        // The index wraps around the list, so successive refreshes get different texts, the empty
        // one included.
        auto list = predictor.predictWords(Texts[i++ % Texts.size()], 10);
        benchmark::DoNotOptimize(list);
    }
    state.counters["user_words"] = predictor.userModel().wordCount();
}

void BM_LetterDistribution(benchmark::State &state)
{
    LanguagePredictor &predictor = predictorWith(int(state.range(0)));
    // Built before the loop so that only the distribution is timed: 26 capitals, 26 small letters
    // and the space make 53 symbols.
    QList<char32_t> alphabet;
    for (const char32_t c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ").toUcs4())
        alphabet << c;
    qsizetype i = 0;
    for (auto _ : state) {
        auto p = predictor.nextSymbolProbabilities(Texts[i++ % Texts.size()], alphabet);
        benchmark::DoNotOptimize(p);
    }
}

} // namespace

BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuggestionRefresh)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LetterDistribution)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);
