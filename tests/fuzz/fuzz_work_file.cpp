// Work files: decoded from bytes and loaded from a file. (Writing is left out: each save waits
// for the disk.)
#include "FuzzFolder.h"

#include "actions/WorkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    bool exact = false;
    const QString decoded = WorkFile::decode(bytes, &exact);
    (void)WorkFile::encode(decoded);

    const QString path = fuzzFile(QStringLiteral("work.txt"), bytes);
    QString text;
    if (WorkFile::load(path, &text, nullptr, &exact))
        (void)WorkFile::encode(text);
    return 0;
}
