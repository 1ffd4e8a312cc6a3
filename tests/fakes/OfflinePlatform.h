#pragma once
#include "fakes/RecordingInputBackend.h"

#include "platform/GlobalKeyHook.h"
#include "platform/PlatformServices.h"
#include "platform/SoundPlayer.h"
#include "platform/WindowSystem.h"

#include <QStringList>

// The services of a session without a display: no windows to find, a hook the window system
// refuses, sounds recorded instead of played, and the sender's calls recorded.
class OfflinePlatform
{
public:
    class NoWindowSystem : public WindowSystem
    {
    public:
        bool isAvailable() const override { return false; }
        bool windowExists(quint64) const override { return false; }
        QRect windowGeometry(quint64) const override { return {}; }
        WindowInfo windowAtPoint(const QPoint &) const override { return {}; }
        int addEventListener(EventListener) override { return 0; }
        void removeEventListener(int) override {}
    };

    // Every key refused, as without a display.
    class RefusingHook : public GlobalKeyHook
    {
    public:
        bool install(const QList<int> &, KeyHandler, QStringList *) override { return false; }
        void uninstall() override {}
        bool isInstalled() const override { return false; }
        bool isKeyDown(quint32) const override { return false; }
    };

    class RecordingSoundPlayer : public SoundPlayer
    {
    public:
        QStringList played;
        bool play(Purpose, const QString &fileName) override
        {
            played.append(fileName);
            return false;
        }
        void stop(Purpose) override {}
    };

    NoWindowSystem windowSystem;
    RecordingInputBackend input;
    RefusingHook hook;
    RecordingSoundPlayer sound;

    // No speech outputs: the voice is mute.
    PlatformServices services() { return {windowSystem, input, hook, sound, {}}; }
};
