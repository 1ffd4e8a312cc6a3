#pragma once
#include <QColor>
#include <QWidget>

// The gaze marker: a crosshair (a ring with a centre dot and four arms) drawn over the keyboard
// picture where the gaze point is. Vector graphics scaled to the widget, the rest transparent;
// it takes no mouse input, so the keyboard under it gets every click and move.
class GazeMarker : public QWidget
{
public:
    static constexpr int kSide = 50;
    // The stroke, and the halo under it that keeps it visible on dark and on light keys.
    static inline const QColor kStroke{0xFF, 0x00, 0x00};
    static inline const QColor kHalo{0xFF, 0xFF, 0xFF};

    explicit GazeMarker(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
