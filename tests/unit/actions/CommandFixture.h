#pragma once
#include "actions/CommandInterpreter.h"
#include "fakes/FakeOutputText.h"
#include "fakes/RecordingCommandHost.h"
#include "fakes/RecordingSender.h"
#include "fakes/RecordingSpeech.h"
#include "fakes/RecordingSuggestions.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

// An interpreter over a real settings table, with the services it delivers to recorded.
struct CommandFixture {
    RecordingCommandHost host;
    FakeOutputText output;
    RecordingSender sender;
    RecordingSpeech speech;
    RecordingSuggestions suggestions;

    CommandFixture()
    {
        host.output = &output;
        host.sending = &sender;
        host.voice = &speech;
        host.prediction = &suggestions;
        host.store.SetParamStr(Setting::TargetHandle, QStringLiteral("77")); // the picked window kept in the profile
    }

    void run(const QString &command) { CommandInterpreter(host).RunCommand(command); }
};
