#include "SpeechdLibrary.h"

#include "core/Log.h"
#include "platform/SharedLibrary.h"

const SpeechdLibrary *SpeechdLibrary::get()
{
    // Never released: libspeechd's event thread may outlive every connection closed.
    static const SpeechdLibrary *const loaded = []() -> const SpeechdLibrary * {
        auto *library = new SharedLibrary("libspeechd.so.2");
        auto *table = new SpeechdLibrary;
#define CLAVIMO_RESOLVE(name) library->resolve(table->name, #name)
        const bool complete = CLAVIMO_RESOLVE(spd_open2) && CLAVIMO_RESOLVE(spd_close)
            && CLAVIMO_RESOLVE(spd_get_client_id) && CLAVIMO_RESOLVE(spd_get_volume)
            && CLAVIMO_RESOLVE(spd_get_voice_rate) && CLAVIMO_RESOLVE(spd_get_language)
            && CLAVIMO_RESOLVE(spd_set_notification_on) && CLAVIMO_RESOLVE(spd_set_volume)
            && CLAVIMO_RESOLVE(spd_set_voice_rate) && CLAVIMO_RESOLVE(spd_set_language) && CLAVIMO_RESOLVE(spd_say)
            && CLAVIMO_RESOLVE(spd_cancel);
#undef CLAVIMO_RESOLVE
        if (complete)
            return table;
        WriteLog(QStringLiteral("No speech-dispatcher: ") + library->error());
        delete table;
        return nullptr;
    }();
    return loaded;
}
