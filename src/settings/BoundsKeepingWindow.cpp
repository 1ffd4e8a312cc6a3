/*
 * Keeps a window's place and size in four settings lines, in both directions. User moves and
 * resizes arrive as events and pass through keepBounds(), which holds back while settings are
 * being applied; writeBounds() itself makes no such test. applyBounds() goes the other way and
 * limits the size to the screens.
 */
#include "BoundsKeepingWindow.h"

#include "SettingsStore.h"

#include "core/Log.h"

#include <QGuiApplication>
#include <QScreen>

BoundsKeepingWindow::BoundsKeepingWindow(SettingsStore &settings, BoundsLines lines, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_settings(settings)
    , m_lines(lines)
{}

void BoundsKeepingWindow::writeBounds()
{
    // x() and y() include the window frame while width() and height() leave it out, which matches
    // what move() and resize() expect.
    m_settings.SetParamInt(m_lines.left, x());
    m_settings.SetParamInt(m_lines.top, y());
    m_settings.SetParamInt(m_lines.width, width());
    m_settings.SetParamInt(m_lines.height, height());
}

void BoundsKeepingWindow::applyBounds()
{
    // The size is read before move(), whose event can write the window's present size over the
    // stored one.
    const int w = m_settings.GetParamInt(m_lines.width);
    const int h = m_settings.GetParamInt(m_lines.height);
    move(m_settings.GetParamInt(m_lines.left), m_settings.GetParamInt(m_lines.top));
    // A zero or negative stored size leaves the present size as it is; the position is applied all
    // the same.
    if (w > 0 && h > 0)
        resize(boundedByScreens(QSize(w, h), windowTitle()));
}

QSize BoundsKeepingWindow::boundedByScreens(const QSize &requested, const QString &what)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return requested;
    const QSize desktop = screen->virtualSize();
    if (desktop.isEmpty())
        return requested;
    // Each side is limited by itself: 100000x600 on a 3840x1080 desktop becomes 3840x600.
    const QSize bounded = requested.boundedTo(desktop);
    if (bounded != requested)
        WriteLog(QStringLiteral("Window size %1x%2 of %3 reduced to %4x%5 (the screens)")
                     .arg(requested.width())
                     .arg(requested.height())
                     .arg(what)
                     .arg(bounded.width())
                     .arg(bounded.height()));
    return bounded;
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
