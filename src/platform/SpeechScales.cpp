/*
 * Out-of-range input is clamped first, and the eSpeak values are derived from the dispatcher ones,
 * so both back ends follow one scale.
 */
#include "SpeechScales.h"

#include <algorithm>

namespace SpeechScale {

namespace {
constexpr int kEspeakMinRate = 80;
constexpr int kEspeakMaxRate = 449;
} // namespace

int dispatcherVolume(int volume)
{
    return std::clamp(volume, 0, 100) * 2 - 100;
}

int dispatcherRate(int rate)
{
    return std::clamp(rate, -10, 10) * 10;
}

int espeakVolume(int volume)
{
    return dispatcherVolume(volume) + 100;
}

int espeakRate(int rate)
{
    const int r = dispatcherRate(rate);
    // Each side has its own span around 170: -5 gives 125, 5 gives 309.
    if (r < 0)
        return kEspeakNormalRate + (kEspeakNormalRate - kEspeakMinRate) * r / 100;
    return kEspeakNormalRate + (kEspeakMaxRate - kEspeakNormalRate) * r / 100;
}

} // namespace SpeechScale
