#include "CanberraLibrary.h"

#include "core/Log.h"
#include "platform/SharedLibrary.h"

const CanberraLibrary *CanberraLibrary::get()
{
    // Neither the library nor the table is ever released: the library's threads may outlive
    // every player.
    static const CanberraLibrary *const loaded = []() -> const CanberraLibrary * {
        auto *library = new SharedLibrary("libcanberra.so.0");
        auto *table = new CanberraLibrary;
#define CLAVIMO_RESOLVE(name) library->resolve(table->name, #name)
        const bool complete = CLAVIMO_RESOLVE(ca_context_create) && CLAVIMO_RESOLVE(ca_context_change_props)
            && CLAVIMO_RESOLVE(ca_context_open) && CLAVIMO_RESOLVE(ca_context_play)
            && CLAVIMO_RESOLVE(ca_context_cancel) && CLAVIMO_RESOLVE(ca_context_destroy);
#undef CLAVIMO_RESOLVE
        if (complete)
            return table;
        WriteLog(QStringLiteral("No sound cues: ") + library->error());
        delete table;
        return nullptr;
    }();
    return loaded;
}
