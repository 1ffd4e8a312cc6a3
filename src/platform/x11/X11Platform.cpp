#include "X11Platform.h"

#include "CanberraSoundPlayer.h"
#include "EspeakOutput.h"
#include "SpeechDispatcherOutput.h"
#include "X11GlobalKeyHook.h"
#include "X11InputBackend.h"
#include "X11WindowSystem.h"

#include <X11/Xlib.h>

X11Platform::X11Platform()
    : m_windowSystem(std::make_unique<X11WindowSystem>())
    , m_input(std::make_unique<X11InputBackend>(m_windowSystem.get()))
    , m_hook(std::make_unique<X11GlobalKeyHook>(*m_windowSystem))
    , m_sound(std::make_unique<CanberraSoundPlayer>())
{}

// The hook and the injection use the connection: they go before it.
X11Platform::~X11Platform()
{
    m_hook.reset();
    m_input.reset();
    m_windowSystem.reset();
}

PlatformServices X11Platform::services()
{
    // speech-dispatcher speaks with the voice the user set up; eSpeak NG through the sound
    // player when no server answers.
    SoundPlayer &sound = *m_sound;
    auto speechOutputs = [&sound] {
        SpeechOutputs outputs;
        outputs.push_back(std::make_unique<SpeechDispatcherOutput>());
        outputs.push_back(std::make_unique<EspeakOutput>(sound));
        return outputs;
    };
    return {*m_windowSystem, *m_input, *m_hook, *m_sound, speechOutputs};
}

bool X11Platform::displayReachable(const QByteArray &displayName)
{
    Display *display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}
