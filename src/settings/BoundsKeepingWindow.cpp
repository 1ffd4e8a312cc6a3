#include "BoundsKeepingWindow.h"

#include "SettingsStore.h"

BoundsKeepingWindow::BoundsKeepingWindow(SettingsStore &settings, BoundsLines lines, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_settings(settings)
    , m_lines(lines)
{
}

void BoundsKeepingWindow::writeBounds()
{
    m_settings.SetParamInt(m_lines.left, x());
    m_settings.SetParamInt(m_lines.top, y());
    m_settings.SetParamInt(m_lines.width, width());
    m_settings.SetParamInt(m_lines.height, height());
}

void BoundsKeepingWindow::applyBounds()
{
    const int w = m_settings.GetParamInt(m_lines.width);
    const int h = m_settings.GetParamInt(m_lines.height);
    move(m_settings.GetParamInt(m_lines.left), m_settings.GetParamInt(m_lines.top));
    if (w > 0 && h > 0)
        resize(w, h);
}

void BoundsKeepingWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    keepBounds();
}

void BoundsKeepingWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    keepBounds();
}

void BoundsKeepingWindow::keepBounds()
{
    if (!m_settings.isApplying())
        writeBounds();
}
