#pragma once

// The values of SelectorMode inside the engine and in the log.
namespace SelectorModes {
constexpr int kMode0 = 0, kMode1 = 1, kMode1B = 2, kMode2 = 3, kMode2B = 4, kMode3 = 5, kMode4 = 6;
constexpr int kMode0A = 10, kMode0B = 11, kMode5 = 12;

constexpr bool isScanning(int mode) { return mode >= kMode1 && mode <= kMode2B; }
constexpr bool isGaze(int mode) { return mode == kMode4 || mode == kMode5; }
} // namespace SelectorModes
