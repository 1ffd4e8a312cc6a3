/*
 * Times CommandInterpreter on fixed command strings, with a new interpreter built for each
 * command. The host is given plain pointers to a fake output text and, in the dispatch case, a
 * sender, so these locals have to outlive the loop.
 */
#include "actions/CommandInterpreter.h"
#include "fakes/FakeOutputText.h"
#include "fakes/RecordingCommandHost.h"
#include "fakes/RecordingSender.h"

#include <benchmark/benchmark.h>

// A selected key runs its command inside the key event; dispatch must not be felt.
static void BM_CommandDispatch(benchmark::State &state)
{
    RecordingCommandHost host;
    FakeOutputText output(QStringLiteral("The quick brown fox"), 9);
    RecordingSender sender;
    host.output = &output;
    host.sending = &sender;
    host.target = 5;
    for (auto _ : state) {
        CommandInterpreter(host).RunCommand(QStringLiteral("MULTI,Cmd01MULTI,CMD02MULTI,SENDCMD,2424;"));
        // Emptied after each run, or the recorded calls would pile up and their growth would enter
        // the timing.
        sender.calls.clear();
    }
}
BENCHMARK(BM_CommandDispatch);

static void BM_CommandEditSpace(benchmark::State &state)
{
    RecordingCommandHost host;
    FakeOutputText output(QString(2000, QLatin1Char('x')), 1000);
    host.output = &output;
    for (auto _ : state) {
        CommandInterpreter(host).RunCommand(QStringLiteral("CMD00"));
        CommandInterpreter(host).RunCommand(QStringLiteral("CMD08"));
    }
}
BENCHMARK(BM_CommandEditSpace);
