/*
 * Paints the crosshair from the widget's current size each time, keeping no drawing state between
 * paints. One path holds the ring and the arms and is stroked twice, first wide in the halo
 * colour, then narrower in the stroke colour. The dot comes last, on top.
 */
#include "GazeMarker.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

GazeMarker::GazeMarker(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(kSide, kSide);
}

void GazeMarker::paintEvent(QPaintEvent *)
{
    // Drawn on a 50 x 50 design grid, scaled proportionally into the widget and centred.
    const qreal side = std::min(width(), height());
    if (side <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((width() - side) / 2.0, (height() - side) / 2.0);
    // A 100 x 60 widget gives side 60: the origin moves 20 pixels right and one grid unit becomes
    // 1.2 pixels.
    painter.scale(side / kSide, side / kSide);

    const QPointF centre(kSide / 2.0, kSide / 2.0);
    const qreal ring = 14.0;
    QPainterPath strokes;
    strokes.addEllipse(centre, ring, ring);
    // Four arms from near the edge to the ring, leaving the centre clear around the dot.
    strokes.moveTo(centre.x(), 2.0);
    strokes.lineTo(centre.x(), centre.y() - ring);
    strokes.moveTo(centre.x(), centre.y() + ring);
    strokes.lineTo(centre.x(), kSide - 2.0);
    strokes.moveTo(2.0, centre.y());
    strokes.lineTo(centre.x() - ring, centre.y());
    strokes.moveTo(centre.x() + ring, centre.y());
    strokes.lineTo(kSide - 2.0, centre.y());

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kHalo, 5.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(strokes);
    // Pen 3 over pen 5 leaves one grid unit of halo showing on either side of the line.
    painter.setPen(QPen(kStroke, 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(strokes);

    painter.setPen(QPen(kHalo, 1.0));
    painter.setBrush(kStroke);
    painter.drawEllipse(centre, 3.5, 3.5);
}
