// The key command language: the input up to a NUL byte is run as a key's command, the rest is
// the output text it works on; then the first bracketed part of the output text is run as a
// macro. Everything runs against the recording fakes of the unit tests, in the fuzz folder.
#include "FuzzFolder.h"

#include "actions/CommandInterpreter.h"
#include "fakes/FakeOutputText.h"
#include "fakes/RecordingCommandHost.h"
#include "fakes/RecordingSender.h"
#include "fakes/RecordingSpeech.h"
#include "fakes/RecordingSuggestions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    // Commands save and load files by name: keep them inside the fuzz folder.
    if (input.contains('/'))
        return 0;
    fuzzFolder();
    const qsizetype split = input.indexOf('\0');
    const QString command = QString::fromUtf8(split < 0 ? input : input.left(split));
    const QString text = split < 0 ? QStringLiteral("Hello [SPEAK] world\nsecond line") : QString::fromUtf8(input.mid(split + 1));

    RecordingCommandHost host;
    FakeOutputText output(text, int(text.size() / 2));
    RecordingSender sender;
    RecordingSpeech speech;
    RecordingSuggestions suggestions;
    host.output = &output;
    host.sending = &sender;
    host.voice = &speech;
    host.prediction = &suggestions;
    host.store.SetParamStr(Setting::TargetHandle, QStringLiteral("77"));

    CommandInterpreter interpreter(host);
    interpreter.RunCommand(command);
    interpreter.RunMacro(output.text());
    tidyFuzzFolder();
    return 0;
}
