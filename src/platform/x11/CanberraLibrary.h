#pragma once
#include <canberra.h>

// The libcanberra functions the sound player calls, looked up in libcanberra.so.0 by the first
// thread that asks (the player's worker), once for the whole run.
struct CanberraLibrary {
    decltype(&::ca_context_create) ca_context_create = nullptr;
    decltype(&::ca_context_change_props) ca_context_change_props = nullptr;
    decltype(&::ca_context_open) ca_context_open = nullptr;
    decltype(&::ca_context_play) ca_context_play = nullptr;
    decltype(&::ca_context_cancel) ca_context_cancel = nullptr;
    decltype(&::ca_context_destroy) ca_context_destroy = nullptr;

    // Null when the library or one of its functions is missing (logged once): no sound.
    static const CanberraLibrary *get();
};
