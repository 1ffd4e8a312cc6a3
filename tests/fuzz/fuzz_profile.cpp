// Profile files: the INI reader and the settings table read from it, written back and read again.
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
        ini.save(fuzzFolder() + QStringLiteral("/copy.ini"));
    }

    SettingsStore store;
    store.LoadProfileFile(path);
    for (int line = 0; line < store.lineCount(); ++line) {
        (void)store.GetParamStr(line);
        (void)store.GetParamInt(line);
    }
    if (store.SaveProfileFile(path)) {
        SettingsStore again;
        again.LoadProfileFile(path);
    }
    return 0;
}
