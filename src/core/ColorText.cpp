/*
 * Converts between RRGGBB text and a number with blue in the high byte, passing unusable text on
 * as -1, which becomes an invalid QColor.
 */
#include "core/ColorText.h"

namespace {
// More digits than this cannot be held; such a text is treated as not a number.
constexpr int kMaxDigits = 15;
} // namespace

qint64 ColorText::TextToColor(const QString &text)
{
    // Fifteen hex digits fill 60 bits, so the value below can't overflow or turn negative.
    if (text.isEmpty() || text.size() > kMaxDigits)
        return -1;
    qint64 value = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            return -1;
        value = value * 16 + digit;
    }
    // Left unswapped, since toQColor turns any value this large into an invalid colour anyway.
    if (value > 0xFFFFFF)
        return value;
    // "FF8000" splits into red FF, green 80 and blue 00, and returns 0x0080FF.
    const qint64 red = (value >> 16) & 0xFF;
    const qint64 green = (value >> 8) & 0xFF;
    const qint64 blue = value & 0xFF;
    return (blue << 16) | (green << 8) | red;
}

QColor ColorText::toQColor(qint64 value)
{
    if (value < 0 || value > 0xFFFFFF)
        return QColor();
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor ColorText::fromText(const QString &text)
{
    return toQColor(TextToColor(text));
}

QString ColorText::ColorToHex(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return QStringLiteral("%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}
