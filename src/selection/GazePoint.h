#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

struct KeyboardModel;

// The gaze point of the gaze modes: where on the keyboard picture the user is looking, how the
// direction keys move it, how a pointer position becomes it and which cell lies under it.
// Coordinates are keyboard-picture pixels; the picture size is W x H.
class GazePoint
{
public:
    // The pointer counts while it is inside the keyboard window widened by this on every side.
    static constexpr int kCaptureMargin = 15;
    // The marker is a square of this side centred on the gaze point.
    static constexpr int kMarkerSize = 50;

    // One move of the gaze arrows; every direction that is set applies, in the order left, up,
    // right, down. Without DisableBorderCursor the point stays on the picture.
    void moveByArrows(bool left, bool up, bool right, bool down, QSize picture);

    // The gaze point for a pointer at a screen position, given the keyboard window's bounds and
    // the screen position of picture pixel (0, 0); nothing when the pointer is outside the
    // capture area (the gaze point then stays where it was).
    std::optional<QPoint> fromPointer(QPoint pointer, QRect window, QPoint pictureOrigin, QSize picture) const;

    // The cell (column, row) under the gaze point; -1 in either coordinate when the point is in
    // a gap, off the picture or beyond the grid.
    QPoint cellUnder(const KeyboardModel &model, QSize picture) const;

    QPoint markerTopLeft() const { return {GazeX - kMarkerSize / 2, GazeY - kMarkerSize / 2}; }

    // Kept between activations; (0, 0) at start-up.
    int GazeX = 0;
    int GazeY = 0;
    // The current cell before the last move; -100 after an activation and after every dwell
    // selection, so that the next move onto any cell starts a fresh dwell.
    int PrevCol = -100;
    int PrevRow = -100;
    // Settings 82, 83 and 84, copied at every keyboard load.
    int HorizontalStep = 5;
    int VerticalStep = 5;
    int DisableBorderCursor = 0;
};
