#pragma once
#include "platform/SpeechOutput.h"

#include <functional>

class GlobalKeyHook;
class InputBackend;
class SoundPlayer;
class WindowSystem;

// The desktop services of one session, created by whoever starts the program (the X11 back end
// in the executable, offline stand-ins in tests) and handed to the parts that need them.
struct PlatformServices {
    WindowSystem &windowSystem;
    InputBackend &input;
    GlobalKeyHook &hook;
    SoundPlayer &sound;
    // The ways to speak, best first, made for the voice that owns them; empty: mute.
    std::function<SpeechOutputs()> speechOutputs;
};
