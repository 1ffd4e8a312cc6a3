// Time from an asynchronous speech request to the first audible sample on the test sound
// server's null sink, through speech-dispatcher and through the embedded eSpeak NG. Prints a
// table; run it through bench/speech-latency.sh, which starts the private servers.
#include "audio/MonitorRecorder.h"

#include "actions/SpeechVoice.h"
#include "platform/x11/CanberraSoundPlayer.h"
#include "platform/x11/EspeakOutput.h"
#include "platform/x11/SpeechDispatcherOutput.h"
#include "settings/SettingsStore.h"

#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void measure(const char *name, SpeechOutputs outputs, int runs)
{
    SettingsStore settings;
    settings.SetParamStr(Setting::Language, QStringLiteral("Eng"));
    SpeechVoice voice(settings, std::move(outputs));
    voice.SpeakSync(QStringLiteral("Ready."), 200, 200); // connection and voice loaded
    for (const QString &text :
         {QStringLiteral("Hello."),
          QStringLiteral(
              "Good morning. I would like a cup of tea with milk, and then a walk in the garden, please.")}) {
        std::vector<int> onsets;
        for (int i = 0; i < runs; ++i) {
            const QVector<qint16> samples = audio::record([&] { voice.SpeakAsync(text, 200, 200); }, 1500);
            onsets.push_back(audio::onsetIndex(samples) * 1000 / audio::kRate);
            voice.SpeakSync(QStringLiteral("."), 200, 200); // cut it off, wait for silence
            QThread::msleep(300);
        }
        std::sort(onsets.begin(), onsets.end());
        std::printf("%-20s %4d chars  min %4d ms  median %4d ms  max %4d ms\n", name, int(text.size()), onsets.front(),
                    onsets[onsets.size() / 2], onsets.back());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (!audio::soundServerRunning()) {
        std::fprintf(stderr, "no sound server\n");
        return 0;
    }
    std::printf("SPEAKA to first audible sample (%d runs each)\n", runs);
    CanberraSoundPlayer player;
    if (!qgetenv("SPEECHD_ADDRESS").isEmpty()) {
        SpeechOutputs outputs;
        outputs.push_back(std::make_unique<SpeechDispatcherOutput>());
        measure("speech-dispatcher", std::move(outputs), runs);
    }
    SpeechOutputs outputs;
    outputs.push_back(std::make_unique<EspeakOutput>(player));
    measure("eSpeak NG fallback", std::move(outputs), runs);
    return 0;
}
