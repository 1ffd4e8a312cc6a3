// Profile files: the INI reader and the settings table read from it. (Writing is left out: each
// save waits for the disk, which would slow the run a hundredfold.)
#include "FuzzFolder.h"

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzFile(QStringLiteral("profile.ini"), fuzzBytes(data, size));

    IniFile ini;
    if (ini.load(path)) {
        for (const IniFile::Section &section : ini.sections())
            (void)ini.values(section.name);
        ini.writeSection(SettingsStore::kSectionName, {{QStringLiteral("Count"), QStringLiteral("1")}});
        ini.eraseSectionTree(SettingsStore::kSectionName);
    }

    SettingsStore store;
    store.LoadProfileFile(path);
    for (int line = 0; line < store.lineCount(); ++line) {
        (void)store.GetParamStr(line);
        (void)store.GetParamInt(line);
    }
    return 0;
}
