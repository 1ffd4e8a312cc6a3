#pragma once
#include <libspeechd.h>

// The libspeechd functions the speech-dispatcher output calls, looked up in libspeechd.so.2
// by the first thread that asks (the speech worker), once for the whole run.
struct SpeechdLibrary {
    decltype(&::spd_open2) spd_open2 = nullptr;
    decltype(&::spd_close) spd_close = nullptr;
    decltype(&::spd_get_client_id) spd_get_client_id = nullptr;
    decltype(&::spd_get_volume) spd_get_volume = nullptr;
    decltype(&::spd_get_voice_rate) spd_get_voice_rate = nullptr;
    decltype(&::spd_get_language) spd_get_language = nullptr;
    decltype(&::spd_set_notification_on) spd_set_notification_on = nullptr;
    decltype(&::spd_set_volume) spd_set_volume = nullptr;
    decltype(&::spd_set_voice_rate) spd_set_voice_rate = nullptr;
    decltype(&::spd_set_language) spd_set_language = nullptr;
    decltype(&::spd_say) spd_say = nullptr;
    decltype(&::spd_cancel) spd_cancel = nullptr;

    // Null when the library or one of its functions is missing (logged once): the next
    // output speaks.
    static const SpeechdLibrary *get();
};
