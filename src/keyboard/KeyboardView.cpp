/*
 * Connects Qt's widget events to callbacks the owner sets. A paint event limits the damaged area
 * to the picture and hands it to paintArea, and mouse events go out as whole-pixel positions. An
 * unset callback drops its event, and picture() runs the same paintArea into an image.
 */
#include "KeyboardView.h"

#include "KeyboardRenderer.h"

#include <QMouseEvent>
#include <QPainter>

KeyboardView::KeyboardView(QWidget *parent)
    : QWidget(parent)
{
    // Moves without a button pressed hover the keys.
    setMouseTracking(true);
    // Qt then no longer clears the background before a paint event, so paintArea has to cover
    // every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardView::setPictureSize(QSize size)
{
    m_pictureSize = size;
    setFixedSize(size);
    update();
}

QImage KeyboardView::picture() const
{
    if (m_pictureSize.isEmpty())
        return {};
    QImage picture(m_pictureSize, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.setDotsPerMeterX(KeyboardRenderer::kDotsPerMeter);
    picture.setDotsPerMeterY(KeyboardRenderer::kDotsPerMeter);
    // A new QImage holds uninitialised pixels; black stays wherever paintArea is unset or draws
    // nothing.
    picture.fill(Qt::black);
    if (paintArea) {
        QPainter painter(&picture);
        paintArea(painter, picture.rect());
    }
    return picture;
}

void KeyboardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect() & QRect(QPoint(0, 0), m_pictureSize);
    if (paintArea && !area.isEmpty())
        paintArea(painter, area);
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
