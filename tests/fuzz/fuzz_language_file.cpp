// Language files: read, taken when they have the built-in tables' 313 lines, and applied to
// captions, setting comments and messages.
#include "FuzzFolder.h"

#include "localisation/Localisation.h"
#include "settings/SettingsStore.h"

// The bytes are put into a file because LoadLanguage() takes a path. No result is compared, so the
// calls only have to run to the end whatever the file holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzFile(QStringLiteral("Language.lng"), fuzzBytes(data, size));

    QStringList captions(40, QStringLiteral("caption"));
    CaptionSlots captionSlots;
    // The slots keep references to elements of captions, so the list must not be resized or
    // replaced after this loop.
    for (QString &caption : captions)
        captionSlots.push_back({[&caption] { return caption; }, [&caption](const QString &text) { caption = text; }});
    QStringList comments;
    QString header;

    SettingsStore store;
    Localisation localisation(store);
    Localisation::Targets targets;
    // Both windows get the same 40 slots, so a caption written for one is what the other reads
    // back.
    targets.keyboardWindow = [&captionSlots] { return captionSlots; };
    targets.settingsWindow = [&captionSlots] { return captionSlots; };
    targets.setComments = [&comments](const QStringList &lines) { comments = lines; };
    targets.setValuesHeader = [&header](const QString &text) { header = text; };
    localisation.setTargets(targets);
    localisation.LoadLanguage(path, LanguageTable::builtIn(LanguageTable::Language::English));
    // Messages 0 to 79 are asked for whether or not the file was taken, as the outcome of the load
    // is not checked.
    for (int n = 0; n < 80; ++n)
        (void)LangMessage(n);
    (void)localisation.currentLanguageDump();
    return 0;
}
