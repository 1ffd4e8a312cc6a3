#pragma once
// Program-wide guard: 100 while the program itself loads or saves settings or rebuilds the
// keyboard. Window bounds handlers write no geometry into the settings while it is non-zero,
// so half-applied bounds never reach the profile.
inline int ApplyingSettings = 0;
