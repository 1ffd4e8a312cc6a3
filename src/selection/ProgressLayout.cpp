/*
 * Computes where the filled part and the two labels of a bar go, and what the labels say, without
 * touching a widget. compute caps the value at the total, builds the text, sizes the filled part
 * along the axis of the direction and places the second label relative to it.
 */
#include "ProgressLayout.h"

#include <cmath>

int roundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

QString ProgressLayout::percentText(int position, int maximum, QChar decimalPoint)
{
    if (maximum <= 0)
        return QStringLiteral("0%"); // an empty phase has nothing left
    // Work in tenths of a per cent so that the half-even decision is exact.
    const qint64 numerator = qint64(position) * 1000;
    // For 1 of 16 the numerator is 1000, tenths is 62 and the remainder 8, exactly half; 62 is
    // even, so it stays and the text reads 6.2%.
    qint64 tenths = numerator / maximum;
    const qint64 remainder = numerator % maximum;
    if (remainder * 2 > maximum || (remainder * 2 == maximum && (tenths % 2) != 0))
        ++tenths;
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += decimalPoint + QString::number(tenths % 10);
    return text + QLatin1Char('%');
}

ProgressLayout ProgressLayout::compute(int width, int height, int total, int value, int direction, int labelType,
                                       int textHeight, QChar decimalPoint)
{
    ProgressLayout layout;
    const int maximum = total;
    const int position = std::min(value, maximum);

    switch (labelType) {
    case 1: layout.label = QStringLiteral("Select in ") + QString::number(position) + QStringLiteral(" ms"); break;
    case -1: layout.label = QStringLiteral("Reset in ") + QString::number(position) + QStringLiteral(" ms"); break;
    case 2:
    case -2: layout.label = percentText(position, maximum, decimalPoint); break;
    default: break;
    }

    // A phase of length 0 draws an empty bar instead of dividing by zero.
    auto length = [&](int extent) {
        return maximum > 0 ? roundHalfEven(double(position) * (double(extent) / maximum)) : 0;
    };
    switch (direction) {
    case 0: layout.filled = QRect(0, 0, length(width), height); break;
    case 1: {
        // With width 200, total 1000 and value 250, f is 50 and the filled part starts at x 150,
        // against the right edge.
        const int f = length(width);
        layout.filled = QRect(width - f, 0, f, height);
        break;
    }
    case 2: layout.filled = QRect(0, 0, width, length(height)); break;
    case 3: {
        const int f = length(height);
        layout.filled = QRect(0, height - f, width, f);
        break;
    }
    default: return layout;
    }
    layout.valid = true;
    const int top = (height - textHeight) / 2;
    layout.label1 = QPoint(1, top);
    // Subtracting the origin of the filled part cancels its offset: when it starts at x 150,
    // label2 is at -149, which is x 1 in the container, the same as label1.
    layout.label2 = QPoint(1 - layout.filled.left(), top - layout.filled.top());
    return layout;
}
