// The compiled language model file (.clm): read, then asked for words, prefixes and
// continuations as the suggestions ask.
#include "FuzzFolder.h"

#include "language/NgramModel.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    NgramModel model;
    // A model without words stops here: the ids below need at least one, and words - 1 would be
    // -1.
    if (!model.loadFromData(fuzzBytes(data, size)) || model.isEmpty())
        return 0;
    const int words = model.wordCount();
    // First, middle and last id; with a single word all three are 0.
    for (const int id : {0, words / 2, words - 1}) {
        (void)model.display(id);
        (void)model.unigram(id);
        const QString key = model.key(id);
        const auto [begin, end] = model.prefixRange(key.left(1));
        // An empty range (begin equal to end) is still summed; only a reversed one is skipped.
        if (begin <= end)
            (void)model.unigramSum(begin, end);
        (void)model.idOf(key);
    }
    // No context, one word, two words, and a pair whose first id, -1, belongs to no word.
    for (const std::vector<int> &context : std::vector<std::vector<int>>{{}, {0}, {0, words - 1}, {-1, 0}}) {
        const NgramModel::Conditional next = model.conditional(context);
        double sum = next.unigramWeight;
        // Each continuation's id goes back into unigram(), so the ids that the model hands out are
        // used too.
        for (const auto &[id, p] : next.sparse)
            sum += p + model.unigram(id);
        (void)sum;
    }
    return 0;
}
