#include "KeyboardView.h"

#include <QMouseEvent>
#include <QPainter>

KeyboardView::KeyboardView(QWidget *parent)
    : QWidget(parent)
{
    // Moves without a button pressed hover the keys.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardView::setPicture(const QImage &picture)
{
    m_picture = picture;
    setFixedSize(picture.size());
    update();
}

void KeyboardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), m_picture, area);
}

void KeyboardView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (onMouseDown)
        onMouseDown(at.x(), at.y(), event->button());
}

void KeyboardView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (onMouseMove)
        onMouseMove(at.x(), at.y());
}

void KeyboardView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (onMouseUp)
        onMouseUp(at.x(), at.y(), event->button());
}

void KeyboardView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (onMouseLeave)
        onMouseLeave();
}
