/*
 * Looks up what a settings line gets in the grid by its number in the built-in table, and does the
 * colour and width arithmetic for drawing it. The functions keep no state, so they can be called
 * in any order. A line outside the built-in table is edited as plain text and has no group colour.
 */
#include "SettingsGrid.h"

#include <algorithm>
#include <cmath>

#include "SettingsDefaults.h"

#include <QFileInfo>

namespace SettingsGrid {

namespace {
// Null for a line outside the built-in table. The range is checked before the cast, which would
// turn a negative line into a huge index.
const SettingsDefaults::SettingLine *builtInLine(int line)
{
    if (line < 0 || line >= SettingsDefaults::kLineCount)
        return nullptr;
    return &SettingsDefaults::table()[size_t(line)];
}
} // namespace

Editor editorFor(int line)
{
    const auto *entry = builtInLine(line);
    if (!entry)
        return Editor::Text;
    switch (entry->editorKind[0]) {
    case 'C': return Editor::Color;
    case 'F': return Editor::Font;
    case 'O': return Editor::OpenFile;
    case 'S': return Editor::SaveFile;
    default: return Editor::Text;
    }
}

QString groupColor(int line)
{
    const auto *entry = builtInLine(line);
    return entry ? QString::fromLatin1(entry->groupColor) : QString();
}

namespace {
double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}
} // namespace

// The 0.05 keeps the divisor above zero. Black and white give 1.05 / 0.05 = 21 in either order.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pure blue has luminance 0.0722: white gives 1.05 / 0.1222, about 8.6, and black 0.1222 / 0.05,
// about 2.4, so white wins. A tie goes to black.
QColor textColorOn(const QColor &background)
{
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(background, white) > contrastRatio(background, black) ? white : black;
}

bool showsSwatch(const QString &value)
{
    if (value.size() != 6)
        return false;
    for (QChar c : value) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex)
            return false;
    }
    return true;
}

QString storedFileName(const QString &chosenPath)
{
    return QFileInfo(chosenPath).fileName();
}

// May be negative in a narrow grid, so the caller clamps it.
int commentColumnWidth(int gridWidth, int numberWidth, int valueWidth)
{
    return gridWidth - numberWidth - valueWidth - kCommentColumnMargin;
}

} // namespace SettingsGrid
