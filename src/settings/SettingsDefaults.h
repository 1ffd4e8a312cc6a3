#pragma once
// The built-in settings table: one entry per line of the settings table.
#include <array>
#include <vector>

namespace SettingsDefaults {

constexpr int kLineCount = 232;

struct SettingLine {
    const char *defaultValue; // UTF-8
    const char *editorKind;   // "C" colour, "F" font, "O" open file, "S" save file, "" typed text
    const char *groupColor;   // RRGGBB or ""
    const char *comment;      // English comment, "" for lines the settings grid hides
};

const std::array<SettingLine, kLineCount> &table();

// Values that "Set Current" forces into the lines that have no visible editor row.
struct HiddenSetting {
    int line;
    const char *value;
};
const std::vector<HiddenSetting> &hiddenSettings();

} // namespace SettingsDefaults
