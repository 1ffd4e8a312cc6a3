#include "KeyDwell.h"

#include <algorithm>
#include <cmath>

namespace {
// Each halving of the probability below an even share adds this part of the selection time;
// each doubling above it takes the same off. Chosen with the rate bench (see the README).
constexpr double kPartPerBit = 0.2;
} // namespace

double KeyDwell::unboundedFactor(double probability, int knownKeys)
{
    if (probability <= 0)
        return 1e9; // impossible after this text: as long as the ceiling allows
    const double bitsBelowEvenShare = -std::log2(probability * std::max(knownKeys, 1));
    return 1.0 + kPartPerBit * bitsBelowEvenShare;
}

int KeyDwell::dwellMs(int selectionMs, double probability, int knownKeys, const Settings &settings)
{
    if (!settings.followsModel || probability < 0 || knownKeys <= 0)
        return selectionMs;
    const int floorPercent = std::clamp(settings.floorPercent, 1, 100);
    const int ceilingPercent = std::clamp(settings.ceilingPercent, 100, 1000);
    const double factor =
        std::clamp(unboundedFactor(probability, knownKeys), floorPercent / 100.0, ceilingPercent / 100.0);
    return int(std::lround(selectionMs * factor));
}
