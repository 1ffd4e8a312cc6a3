/*
 * Fills one process-wide table with the addresses of the eSpeak NG functions on the first call of
 * get(); later calls return the same pointer, null included, so a failed load is not tried again.
 */
#include "EspeakLibrary.h"

#include "platform/SharedLibrary.h"

const EspeakLibrary *EspeakLibrary::get()
{
    // Never released: the synthesiser, once set up, stays for the whole run.
    static const EspeakLibrary *const loaded = SharedLibrary::keepTable<EspeakLibrary>(
        "libespeak-ng.so.1", QStringLiteral("No embedded voice: "), [](SharedLibrary &library, EspeakLibrary &table) {
// The name serves as both table member and symbol string, so the two cannot differ; the && chain
// stops at the first failure.
#define CLAVIMO_RESOLVE(name) library.resolve(table.name, #name)
            return CLAVIMO_RESOLVE(espeak_ng_InitializePath) && CLAVIMO_RESOLVE(espeak_ng_Initialize)
                && CLAVIMO_RESOLVE(espeak_ng_InitializeOutput) && CLAVIMO_RESOLVE(espeak_ng_GetSampleRate)
                && CLAVIMO_RESOLVE(espeak_SetSynthCallback) && CLAVIMO_RESOLVE(espeak_ng_SetVoiceByProperties)
                && CLAVIMO_RESOLVE(espeak_ng_SetVoiceByName) && CLAVIMO_RESOLVE(espeak_ng_SetParameter)
                && CLAVIMO_RESOLVE(espeak_ng_Synthesize);
#undef CLAVIMO_RESOLVE
        });
    return loaded;
}
