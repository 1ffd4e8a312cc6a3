/*
 * Looks up the libspeechd functions as a set: concurrent first callers of get() wait for a single
 * lookup, and its outcome, success or null, holds until the process ends.
 */
#include "SpeechdLibrary.h"

#include "platform/SharedLibrary.h"

const SpeechdLibrary *SpeechdLibrary::get()
{
    // Never released: libspeechd's event thread may outlive every connection closed.
    static const SpeechdLibrary *const loaded = SharedLibrary::keepTable<SpeechdLibrary>(
        "libspeechd.so.2", QStringLiteral("No speech-dispatcher: "), [](SharedLibrary &library, SpeechdLibrary &table) {
#define CLAVIMO_RESOLVE(name) library.resolve(table.name, #name)
            // One missing symbol makes the whole chain false. A function added to the struct needs
            // its entry here too, or its pointer stays null in a table that counts as loaded.
            return CLAVIMO_RESOLVE(spd_open2) && CLAVIMO_RESOLVE(spd_close) && CLAVIMO_RESOLVE(spd_get_client_id)
                && CLAVIMO_RESOLVE(spd_get_volume) && CLAVIMO_RESOLVE(spd_get_voice_rate)
                && CLAVIMO_RESOLVE(spd_get_language) && CLAVIMO_RESOLVE(spd_set_notification_on)
                && CLAVIMO_RESOLVE(spd_set_volume) && CLAVIMO_RESOLVE(spd_set_voice_rate)
                && CLAVIMO_RESOLVE(spd_set_language) && CLAVIMO_RESOLVE(spd_say) && CLAVIMO_RESOLVE(spd_cancel);
#undef CLAVIMO_RESOLVE
        });
    return loaded;
}
