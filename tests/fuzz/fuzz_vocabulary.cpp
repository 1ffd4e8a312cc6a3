// Vocabulary files and the word prediction that reads them: a main and a user vocabulary (the
// input's first two NUL-separated parts) and an output text (the third) whose words are looked
// up and picked.
#include "FuzzFolder.h"

#include "fakes/FakeOutputText.h"
#include "language/Vocabulary.h"
#include "prediction/WordPrediction.h"
#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzzParts(fuzzBytes(data, size), 3);
    const QString text = QString::fromUtf8(parts[2]);

    Vocabulary vocabulary;
    vocabulary.loadFromData(parts[0], parts[1]);
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 8)) {
        (void)vocabulary.matches(word, 10);
        (void)vocabulary.contains(word);
        vocabulary.addWord(word);
    }

    SettingsStore store;
    FakeOutputText output(text, int(text.size()));
    WordPrediction prediction(store, output, fuzzFolder());
    fuzzFile(prediction.mainVocabularyFile(), parts[0]);
    fuzzFile(prediction.userVocabularyFile(), parts[1]);
    prediction.loadVocabularies();
    prediction.RefreshSuggestions();
    prediction.PickSuggestion(QStringLiteral("1"));
    return 0;
}
