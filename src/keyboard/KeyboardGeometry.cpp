/*
 * Converts between grid cells and picture pixels. Everything rests on the pitch, button size plus
 * gap: rectangles multiply by it and the hit test divides by it. fit rewrites the sizes in place,
 * so rectangles and hits agree only when both use the sizes after the same fit.
 */
#include "KeyboardGeometry.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>

QRect KeyboardGeometry::CellRect(int column, int row) const
{
    return QRect(saturatingMultiply(column, pitchX()), saturatingMultiply(row, pitchY()), ButtonWidth, ButtonHeight);
}

QRect KeyboardGeometry::surfaceRect(int column, int row) const
{
    const QRect cell = CellRect(column, row);
    const int border = std::max(BorderWidth, 0); // a negative band is no band
    const int twice = saturatingMultiply(2, border);
    return QRect(saturatingAdd(cell.left(), border), saturatingAdd(cell.top(), border),
                 saturatingAdd(ButtonWidth, -twice), saturatingAdd(ButtonHeight, -twice));
}

int KeyboardGeometry::hit(int coordinate, int size, int gap)
{
    // Summed in 64 bits because two large int sizes could overflow.
    const qint64 pitch = qint64(size) + gap;
    if (pitch <= 0) // nothing to hit, and no division by zero
        return -1;
    const qint64 cell = coordinate / pitch;
    const qint64 remainder = coordinate % pitch;
    // With size 100 and gap 5 the pitch is 105: coordinate 100 still hits cell 0, 101 to 104 miss,
    // and 105 hits cell 1.
    if (remainder > size)
        return -1;
    // Division truncates towards zero, so -5 would otherwise count as cell 0.
    if (coordinate <= 0)
        return -1;
    return int(cell);
}

int KeyboardGeometry::HitColumn(int x) const
{
    return hit(x, ButtonWidth, GapX);
}

int KeyboardGeometry::HitRow(int y) const
{
    return hit(y, ButtonHeight, GapY);
}

QSize KeyboardGeometry::pictureSize(int columns, int rows) const
{
    auto extent = [](int count, int pitch) {
        const qint64 value = qint64(count) * pitch;
        return int(std::clamp<qint64>(value, 0, kMaxPictureSide));
    };
    return QSize(extent(columns, pitchX()), extent(rows, pitchY()));
}

int KeyboardGeometry::roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // nearbyint follows the thread's rounding mode, so it is set for this call and then restored.
    // 2.5 gives 2 and 3.5 gives 4.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return int(std::clamp(rounded, double(INT_MIN), double(INT_MAX)));
}

bool KeyboardGeometry::fit(int columns, int rows, int availableWidth, int availableHeight, double *scaleX,
                           double *scaleY)
{
    if (columns <= 0 || rows <= 0 || availableWidth <= 0 || availableHeight <= 0)
        return false;
    // Both ratios are taken before any size changes. Ten columns of 100 + 1 in a width of 2020
    // give 0.5, so the button becomes 200 and the gap 2.
    const double ratioX = double(columns) * (double(ButtonWidth) + GapX) / availableWidth;
    const double ratioY = double(rows) * (double(ButtonHeight) + GapY) / availableHeight;
    if (!(ratioX > 0) || !(ratioY > 0)) // a grid of no size cannot be scaled to anything
        return false;
    *scaleX = ratioX;
    *scaleY = ratioY;
    // A tiny grid in a huge window would scale to sizes whose sums overflow: no size may
    // exceed the largest picture.
    const auto scaled = [](double value) {
        return std::clamp(roundHalfEven(value), -kMaxPictureSide, kMaxPictureSide);
    };
    // Each call scales the present sizes, so the configured ones must be read again before another
    // fit, or rounding losses add up: a gap rounded to 0 stays 0.
    ButtonWidth = scaled(ButtonWidth / ratioX);
    ButtonHeight = scaled(ButtonHeight / ratioY);
    GapX = scaled(GapX / ratioX);
    GapY = scaled(GapY / ratioY);
    BorderWidth = scaled(BorderWidth / ratioY);
    return true;
}
