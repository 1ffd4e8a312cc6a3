#pragma once
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

// The eSpeak NG functions the embedded voice calls, looked up in libespeak-ng.so.1 by the
// first thread that asks (the speech worker), once for the whole run.
struct EspeakLibrary {
    decltype(&::espeak_ng_InitializePath) espeak_ng_InitializePath = nullptr;
    decltype(&::espeak_ng_Initialize) espeak_ng_Initialize = nullptr;
    decltype(&::espeak_ng_InitializeOutput) espeak_ng_InitializeOutput = nullptr;
    decltype(&::espeak_ng_GetSampleRate) espeak_ng_GetSampleRate = nullptr;
    decltype(&::espeak_SetSynthCallback) espeak_SetSynthCallback = nullptr;
    decltype(&::espeak_ng_SetVoiceByProperties) espeak_ng_SetVoiceByProperties = nullptr;
    decltype(&::espeak_ng_SetVoiceByName) espeak_ng_SetVoiceByName = nullptr;
    decltype(&::espeak_ng_SetParameter) espeak_ng_SetParameter = nullptr;
    decltype(&::espeak_ng_Synthesize) espeak_ng_Synthesize = nullptr;

    // Null when the library or one of its functions is missing (logged once): no embedded voice.
    static const EspeakLibrary *get();
};
