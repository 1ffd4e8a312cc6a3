// Word prediction on vocabularies of 3,000 to 1,000,000 words: loading, a lookup for a changed
// prefix through the index, and the same lookup by a plain scan of every word.
#include "language/Vocabulary.h"
#include "prediction/WordPrediction.h"
#include "fakes/FakeOutputText.h"
#include "settings/SettingsStore.h"
#include "support/LinearWordScan.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// The shipped English list for 3k; for more, words of letter frequencies like English, in no
// particular order, as a large user list would be.
const QByteArray &vocabularyData(int words)
{
    static std::map<int, QByteArray> cache;
    QByteArray &data = cache[words];
    if (!data.isEmpty())
        return data;
    if (words <= 3000) {
        QFile file(QStringLiteral(CLAVIMO_SOURCE_DIR "/data/vocabularies/Words3000-En.txt"));
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        return data;
    }
    static const char letters[] =
        "eeeeeeeeeeeetttttttttaaaaaaaaoooooooiiiiiiinnnnnnnsssssshhhhhhrrrrrrddddlllluuucccmmmwwffggyyppbbvkjxqz";
    QRandomGenerator random(words);
    data.reserve(words * 10);
    for (int i = 0; i < words; ++i) {
        const int length = 2 + random.bounded(9);
        for (int j = 0; j < length; ++j)
            data += letters[random.bounded(int(sizeof letters) - 1)];
        data += "\r\n";
    }
    return data;
}

const char *const Prefixes[] = {"t", "th", "interna", "qzxj"};

void BM_Load(benchmark::State &state)
{
    const QByteArray &data = vocabularyData(int(state.range(0)));
    Vocabulary vocabulary;
    for (auto _ : state)
        vocabulary.loadFromData(data, {});
    state.counters["words"] = vocabulary.size();
    state.counters["memory/file"] = double(vocabulary.memoryUsage()) / double(data.size());
}

void BM_IndexLookup(benchmark::State &state)
{
    const QByteArray &data = vocabularyData(int(state.range(0)));
    Vocabulary vocabulary;
    vocabulary.loadFromData(data, {});
    const QString prefix = QString::fromLatin1(Prefixes[state.range(1)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(vocabulary.matches(prefix, 10));
    state.SetLabel(Prefixes[state.range(1)]);
}

void BM_LinearScan(benchmark::State &state)
{
    const QByteArray &data = vocabularyData(int(state.range(0)));
    const QStringList lines = vocabularyLines({data});
    QStringList upper;
    for (const QString &line : lines)
        upper << line.toUpper();
    const QString prefix = QString::fromLatin1(Prefixes[state.range(1)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(linearMatchesUpper(lines, upper, prefix, 10));
    state.SetLabel(Prefixes[state.range(1)]);
}

// The whole refresh as a key press makes it: the word at the caret, the lookup, the list.
void BM_RefreshChangedPrefix(benchmark::State &state)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("main.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(vocabularyData(int(state.range(0))));
    file.close();
    SettingsStore store;
    store.SetParamStr(Setting::MainVocabularyFile, file.fileName());
    FakeOutputText output(QStringLiteral("Some words before the one being typed: th"), 42);
    WordPrediction prediction(store, output, folder.path());
    prediction.loadVocabularies();
    bool longer = false;
    for (auto _ : state) {
        // Alternate between two prefixes so every refresh builds the list.
        output.setText(longer ? QStringLiteral("Some words before the one being typed: the")
                              : QStringLiteral("Some words before the one being typed: th"));
        output.setSelStart(longer ? 43 : 42);
        prediction.RefreshSuggestions();
        longer = !longer;
    }
    state.counters["rebuilds"] = prediction.rebuilds();
}

void sizesAndPrefixes(benchmark::internal::Benchmark *b)
{
    for (const int words : {3000, 100000, 1000000})
        for (int prefix = 0; prefix < 4; ++prefix)
            b->Args({words, prefix});
}

} // namespace

BENCHMARK(BM_Load)->Arg(3000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexLookup)->Apply(sizesAndPrefixes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScan)->Apply(sizesAndPrefixes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshChangedPrefix)->Arg(3000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
