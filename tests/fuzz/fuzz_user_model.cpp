// The user model file (the learnt words): read, asked as the suggestions ask, learnt into and
// written back.
#include "FuzzFolder.h"

#include "language/UserModel.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString language = QStringLiteral("en");
    UserModel model;
    if (!model.deserialise(fuzzBytes(data, size), language))
        return 0;
    const int words = model.wordCount();
    // An accepted file may still hold no words, and then neither key(0) nor words - 1 would name
    // one.
    if (words > 0) {
        for (const int id : model.topWords())
            (void)model.unigram(id);
        const auto [begin, end] = model.prefixRange(model.key(0).left(1));
        // The range has to hold an entry here, because idAt(begin) reads the one at its start.
        if (begin < end) {
            (void)model.unigramSum(begin, end);
            (void)model.idAt(begin);
        }
        (void)model.afterTwo({0, words - 1});
        (void)model.afterOne({words - 1});
        // This learns from words the file already has; the call after the block also gives a model
        // without words something to write back.
        model.learn({model.display(0)}, model.display(words - 1));
    }
    model.learn({QStringLiteral("I"), QStringLiteral("would")}, QStringLiteral("like"));
    UserModel again;
    // The result is left unchecked: the written bytes only have to be read through, not to give an
    // equal model.
    again.deserialise(model.serialise(language), language);
    return 0;
}
