// Colour and font texts of the settings: each input line is a setting of the key looks (57 to
// 80 and the icon key colour), read as the renderer reads them.
#include "FuzzFolder.h"

#include "core/ColorText.h"
#include "keyboard/KeyDefinitions.h"
#include "keyboard/KeyboardRenderer.h"
#include "settings/SettingsStore.h"

#include <QFont>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = KeyDefinitions::splitLines(QString::fromUtf8(fuzzBytes(data, size)));
    SettingsStore store;
    for (int i = 0; i < lines.size() && i < 25; ++i) {
        const int line = i < 24 ? Setting::KeyStateFont + i : int(Setting::IconKeyColor);
        store.SetParamStr(line, lines[i]);
        const qint64 colour = ColorText::TextToColor(lines[i]);
        (void)ColorText::toQColor(colour);
        (void)ColorText::ColorToHex(ColorText::fromText(lines[i]));
    }
    const KeyboardRenderer::Looks looks = KeyboardRenderer::looksFromSettings(store);
    for (const KeyboardRenderer::KeyLook &look : looks.states) {
        (void)KeyboardRenderer::stateFont(look);
        (void)KeyboardRenderer::overlayColour(look.surfaceColor, {ColorText::toQColor(look.textColor)});
    }
    return 0;
}
