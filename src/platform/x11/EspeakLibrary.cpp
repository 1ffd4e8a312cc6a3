#include "EspeakLibrary.h"

#include "core/Log.h"
#include "platform/SharedLibrary.h"

const EspeakLibrary *EspeakLibrary::get()
{
    // Never released: the synthesiser, once set up, stays for the whole run.
    static const EspeakLibrary *const loaded = []() -> const EspeakLibrary * {
        auto *library = new SharedLibrary("libespeak-ng.so.1");
        auto *table = new EspeakLibrary;
#define CLAVIMO_RESOLVE(name) library->resolve(table->name, #name)
        const bool complete = CLAVIMO_RESOLVE(espeak_ng_InitializePath) && CLAVIMO_RESOLVE(espeak_ng_Initialize)
            && CLAVIMO_RESOLVE(espeak_ng_InitializeOutput) && CLAVIMO_RESOLVE(espeak_ng_GetSampleRate)
            && CLAVIMO_RESOLVE(espeak_SetSynthCallback) && CLAVIMO_RESOLVE(espeak_ng_SetVoiceByProperties)
            && CLAVIMO_RESOLVE(espeak_ng_SetVoiceByName) && CLAVIMO_RESOLVE(espeak_ng_SetParameter)
            && CLAVIMO_RESOLVE(espeak_ng_Synthesize);
#undef CLAVIMO_RESOLVE
        if (complete)
            return table;
        WriteLog(QStringLiteral("No embedded voice: ") + library->error());
        delete table;
        return nullptr;
    }();
    return loaded;
}
