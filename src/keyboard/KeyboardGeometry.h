#pragma once
#include "core/Saturating.h"

#include <QRect>
#include <QSize>

// Where the buttons lie in the keyboard picture: sizes in pixels, the cell rectangles, the
// hit test and the fitting of the configured sizes to the keyboard window.
struct KeyboardGeometry {
    // The picture never grows beyond this on either side; larger settings are cut off, as the
    // window would cut them off anyway.
    static constexpr int kMaxPictureSide = 16384;

    int ButtonWidth = 100; // including the border
    int ButtonHeight = 65;
    int GapX = 1; // between a button and its right-hand neighbour
    int GapY = 1; // between a button and the one below it
    int BorderWidth = 1;

    int pitchX() const { return saturatingAdd(ButtonWidth, GapX); }
    int pitchY() const { return saturatingAdd(ButtonHeight, GapY); }

    // The button of a cell; right and bottom exclusive.
    QRect CellRect(int column, int row) const;
    // The button inset by the border band: where the surface, label and icon go. Empty when
    // the border takes the whole button.
    QRect surfaceRect(int column, int row) const;

    // Column (row) under a picture coordinate, or -1 in a gap, at or left of (above) 0.
    // A remainder equal to the button size, the first gap pixel, still counts as the button.
    // The result is not checked against the number of columns (rows).
    int HitColumn(int x) const;
    int HitRow(int y) const;

    // Width = columns x horizontal pitch, height = rows x vertical pitch (0 when not positive).
    QSize pictureSize(int columns, int rows) const;

    // Scales the sizes (already read from the settings) so that the grid fills an available
    // area: ratio = configured extent / available extent, each size divided by its ratio and
    // rounded half to even; the border follows the vertical ratio. With no area or no grid
    // the sizes stay as configured and false is returned.
    bool fit(int columns, int rows, int availableWidth, int availableHeight, double *scaleX, double *scaleY);

    static int roundHalfEven(double value);

private:
    static int hit(int coordinate, int size, int gap);
};
