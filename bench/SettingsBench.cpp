#include "settings/SettingsStore.h"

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
