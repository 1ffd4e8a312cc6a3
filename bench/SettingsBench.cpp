#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Settings are read on every engine tick and key press; reads must stay cheap.
static void BM_GetParamInt(benchmark::State &state)
{
    SettingsStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetParamInt(Setting::MinHoldTime) + store.GetParamInt(Setting::MaxHoldTime));
}
BENCHMARK(BM_GetParamInt);

static void BM_GetParamStrAlias(benchmark::State &state)
{
    SettingsStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetParamStr(Setting::PronunciationFile));
}
BENCHMARK(BM_GetParamStrAlias);

// A profile of 100,000 lines: each line looked up by name, never by a scan of the section.
static void BM_LoadProfile100000Lines(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.ini"));
    QByteArray text = "[TApplication.FormSettings.settings1_Lines]\r\nCount=100000\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "Item" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        state.SkipWithError("cannot write the profile");
    file.close();
    SettingsStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.LoadProfileFile(path));
}
BENCHMARK(BM_LoadProfile100000Lines)->Unit(benchmark::kMillisecond);
