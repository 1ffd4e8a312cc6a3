/*
 * Moves the gaze point by steps or derives it from a pointer, then maps it to a grid cell.
 * fromPointer only returns a point, while cellUnder reads GazeX and GazeY, so a caller has to
 * store the result first. DisableBorderCursor decides in both paths how the edges are treated.
 */
#include "GazePoint.h"

#include "keyboard/KeyboardModel.h"

void GazePoint::moveByArrows(bool left, bool up, bool right, bool down, QSize picture)
{
    const int w = picture.width();
    const int h = picture.height();
    if (left)
        GazeX = GazeX - HorizontalStep > 0 ? GazeX - HorizontalStep : 1 - DisableBorderCursor;
    if (up)
        GazeY = GazeY - VerticalStep > 0 ? GazeY - VerticalStep : 1 - DisableBorderCursor;
    // With w = 800 and a step of 5, a point at 798 goes to 799, or to 800 when DisableBorderCursor
    // is 1.
    if (right)
        GazeX = GazeX + HorizontalStep <= w ? GazeX + HorizontalStep : w + DisableBorderCursor - 1;
    // At the bottom the point stops a little above the edge, as the pointer sample does.
    if (down)
        GazeY = GazeY + VerticalStep <= h ? GazeY + VerticalStep : h + DisableBorderCursor - 4;
}

std::optional<QPoint> GazePoint::fromPointer(QPoint pointer, QRect window, QPoint pictureOrigin, QSize picture) const
{
    const int m = kCaptureMargin;
    if (pointer.x() < window.x() - m || pointer.y() < window.y() - m || pointer.x() > window.x() + window.width() + m
        || pointer.y() > window.y() + window.height() + m)
        return std::nullopt;
    const int w = picture.width();
    const int h = picture.height();
    int x = pointer.x() - pictureOrigin.x();
    int y = pointer.y() - pictureOrigin.y();
    if (x < 0)
        x = -3;
    if (y < 0)
        y = -3;
    if (DisableBorderCursor == 0) {
        // Held on the picture: a pointer just beside the keyboard still looks at its edge keys.
        if (x <= 0)
            x = 1;
        if (y <= 0)
            y = 1;
        if (x > w)
            x = w - 2;
        if (y > h)
            y = h - 4;
    }
    // Reached with x > w only when DisableBorderCursor is not 0, since the block above has already
    // pulled x back; every overshoot becomes the same w + 5.
    if (x > w)
        x = w + 5;
    if (y > h)
        y = h + 5;
    return QPoint(x, y);
}

QPoint GazePoint::cellUnder(const KeyboardModel &model, QSize picture) const
{
    int col = model.HitColumn(GazeX);
    int row = model.HitRow(GazeY);
    // Each coordinate is judged alone, so a point can have a valid row and column -1.
    if (GazeX < 0 || GazeX >= picture.width() || col >= model.ColCount)
        col = -1;
    if (GazeY < 0 || GazeY >= picture.height() || row >= model.RowCount)
        row = -1;
    return {col, row};
}
