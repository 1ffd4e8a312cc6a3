// Key definition files: a key file, a pronunciation file and an icon file (the input's first
// three NUL-separated parts) with the separator and column settings of the fourth (one a line),
// built into a keyboard model as a rebuild does.
#include "FuzzFolder.h"

#include "keyboard/KeyDefinitions.h"
#include "keyboard/KeyboardBuilder.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzzParts(fuzzBytes(data, size), 4);
    const QStringList settings = KeyDefinitions::splitLines(QString::fromUtf8(parts[3]));

    KeyboardBuilder::KeySources sources;
    sources.keyFile = fuzzFile(QStringLiteral("keys.txt"), parts[0]);
    sources.soundFile = fuzzFile(QStringLiteral("sounds.txt"), parts[1]);
    sources.iconFile = fuzzFile(QStringLiteral("icons.txt"), parts[2]);
    sources.separator = settings.value(0);
    sources.labelActionColumns = settings.value(1, QStringLiteral("0#1"));
    sources.soundColumn = settings.value(2, QStringLiteral("2"));
    sources.iconColumns = settings.value(3, QStringLiteral("3#4#5#6#7"));

    SettingsStore store;
    KeyboardModel model;
    KeyboardBuilder::loadKeys(model, sources);
    KeyboardBuilder::readGrid(model, store);
    KeyboardBuilder::assignCells(model);
    return 0;
}
