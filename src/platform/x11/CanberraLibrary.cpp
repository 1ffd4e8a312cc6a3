#include "CanberraLibrary.h"

#include "platform/SharedLibrary.h"

const CanberraLibrary *CanberraLibrary::get()
{
    // Neither the library nor the table is ever released: the library's threads may outlive
    // every player.
    static const CanberraLibrary *const loaded = SharedLibrary::keepTable<CanberraLibrary>(
        "libcanberra.so.0", QStringLiteral("No sound cues: "), [](SharedLibrary &library, CanberraLibrary &table) {
#define CLAVIMO_RESOLVE(name) library.resolve(table.name, #name)
            return CLAVIMO_RESOLVE(ca_context_create) && CLAVIMO_RESOLVE(ca_context_change_props)
                && CLAVIMO_RESOLVE(ca_context_open) && CLAVIMO_RESOLVE(ca_context_play)
                && CLAVIMO_RESOLVE(ca_context_cancel) && CLAVIMO_RESOLVE(ca_context_destroy);
#undef CLAVIMO_RESOLVE
        });
    return loaded;
}
