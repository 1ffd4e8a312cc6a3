/*
 * Shows the icon and label of one key in a window of its own. ShowCurrentButton composes them in
 * m_picture: DrawCurrentButtonIcon lays the background and icon, then the label goes on top, and
 * paintEvent only copies the result to the screen. m_drawnFrom records what the picture was made
 * from, so repeated calls with the same key draw nothing. While the window is hidden the key is
 * merely kept in m_keyWhileHidden, for showEvent to draw.
 */
#include "CurrentButtonWindow.h"

#include "KeyIcon.h"
#include "KeyboardModel.h"
#include "KeyboardRenderer.h"
#include "Placement.h"

#include "core/ColorText.h"
#include "core/Log.h"
#include "settings/SettingsStore.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

CurrentButtonWindow::CurrentButtonWindow(SettingsStore &settings, const KeyboardModel &model, QWidget *parent)
    : BoundsKeepingWindow(settings,
                          {Setting::CurrentButtonLeft, Setting::CurrentButtonTop, Setting::CurrentButtonWidth,
                           Setting::CurrentButtonHeight},
                          parent)
    , m_model(model)
{
    setWindowTitle(QStringLiteral("Current Button"));
    // Qt does not clear the window first, so paintEvent has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A widget added later (the progress bar) goes below the stretch: along the bottom edge.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    resize(200, 200);
}

void CurrentButtonWindow::applySettings()
{
    const QColor window = ColorText::fromText(m_settings.GetParamStr(Setting::CurrentButtonBackground));
    m_windowColour = window.isValid() ? window : QColor(Qt::black);
    m_textColour = ColorText::fromText(m_settings.GetParamStr(Setting::CurrentButtonTextColor));
    m_keyWhileHidden = -1;
    if (!isVisible()) {
        // A null picture tells showEvent to draw afresh, with the settings then in force.
        m_picture = QImage();
        m_drawnFrom.clear();
        return;
    }
    DrawCurrentButtonIcon(QString(), 0);
}

void CurrentButtonWindow::showEvent(QShowEvent *event)
{
    BoundsKeepingWindow::showEvent(event);
    if (!m_picture.isNull())
        return;
    DrawCurrentButtonIcon(QString(), 0);
    if (m_keyWhileHidden >= 0)
        ShowCurrentButton(m_keyWhileHidden);
}

QSize CurrentButtonWindow::pictureSize() const
{
    // Visible children take their height off the picture: with a bar fixed at 20, a window 200
    // high leaves 180. A fixed height is read from the limits, because height() may still be an
    // old value before the layout has run.
    int reserved = 0;
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(this))
            reserved += child->minimumHeight() == child->maximumHeight() ? child->maximumHeight() : child->height();
    return QSize(width(), std::max(0, height() - reserved));
}

QStringList CurrentButtonWindow::drawnFrom(int keyIndex) const
{
    // Settings are compared as text, so a change in a line that the drawing reads leads to a new
    // picture.
    QStringList from{QString::number(keyIndex), QString::number(pictureSize().width()),
                     QString::number(pictureSize().height()), m_textColour.name()};
    for (int line : {Setting::CurrentButtonBackground, Setting::CurrentButtonIconPosition,
                     Setting::CurrentButtonTextPosition, Setting::CurrentButtonFont, Setting::CurrentButtonFontSize,
                     Setting::CurrentButtonIconColumn, Setting::CurrentButtonIconScale, Setting::IconKeyColor})
        from << m_settings.GetParamStr(line);
    return from;
}

void CurrentButtonWindow::ShowCurrentButton(int keyIndex)
{
    if (!isVisible()) {
        m_keyWhileHidden = keyIndex;
        m_picture = QImage();
        m_drawnFrom.clear();
        return;
    }
    // The gaze mouse offers its key on every tick: an unchanged picture is not drawn again.
    QStringList from = drawnFrom(keyIndex);
    if (from == m_drawnFrom)
        return;
    if (keyIndex < 0) {
        DrawCurrentButtonIcon(QString(), 0);
        // Set after the drawing, because DrawCurrentButtonIcon clears it.
        m_drawnFrom = from;
        return;
    }
    const int list = m_settings.GetParamInt(Setting::CurrentButtonIconColumn);
    // A column above 4 gives no icon, only a clean background; a negative one counts as 0.
    if (list <= 4) {
        const QStringList &icons = m_model.keyIcons[size_t(std::max(list, 0))];
        DrawCurrentButtonIcon(keyIndex < icons.size() ? icons[keyIndex] : QString(),
                              m_settings.GetParamInt(Setting::CurrentButtonIconPosition));
    } else {
        DrawCurrentButtonIcon(QString(), 0);
    }

    const int textPosition = m_settings.GetParamInt(Setting::CurrentButtonTextPosition);
    const QString label = keyIndex < m_model.keyLabels.size() ? m_model.keyLabels[keyIndex] : QString();
    if (textPosition > 0 && m_textColour.isValid() && !label.isEmpty() && !m_picture.isNull()) {
        QPainter painter(&m_picture);
        QFont font(m_settings.GetParamStr(Setting::CurrentButtonFont));
        // Qt rejects point sizes of 0 or less, and the setting may hold another number.
        font.setPointSize(std::clamp(m_settings.GetParamInt(Setting::CurrentButtonFontSize), 1, 1000));
        painter.setFont(font);
        painter.setPen(m_textColour);
        const QFontMetrics metrics = painter.fontMetrics();
        const QSize box(metrics.horizontalAdvance(label), metrics.height());
        const QPoint at = Placement::place(textPosition, m_picture.rect(), box);
        painter.setClipRect(QRect(at, box));
        painter.drawText(at.x(), at.y() + metrics.ascent(), label);
    }
    m_drawnFrom = from;
    update();
}

// Paints the background over the old picture, then the icon if placement is above 0 and the file
// exists. Clearing m_drawnFrom makes the next ShowCurrentButton draw again unless the caller sets
// the list anew.
void CurrentButtonWindow::DrawCurrentButtonIcon(const QString &fileName, int placement)
{
    m_drawnFrom.clear();
    const QSize size = pictureSize();
    if (m_picture.size() != size) {
        // An empty size gives a null picture, on which the calls below have no effect; the icon
        // step is then skipped.
        m_picture = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
        // Point sizes give the same pixels as on the keyboard.
        m_picture.setDotsPerMeterX(KeyboardRenderer::kDotsPerMeter);
        m_picture.setDotsPerMeterY(KeyboardRenderer::kDotsPerMeter);
    }
    const qint64 background = ColorText::TextToColor(m_settings.GetParamStr(Setting::CurrentButtonBackground));
    const QColor fill = ColorText::toQColor(background);
    m_picture.fill(fill.isValid() ? fill : QColor(Qt::black));
    update();
    if (placement <= 0 || fileName.isEmpty() || !QFileInfo(fileName).isFile() || m_picture.isNull())
        return;
    const int scale = m_settings.GetParamInt(Setting::CurrentButtonIconScale);
    bool held = false;
    QImage icon = KeyIcon::scaled(KeyIcon::load(fileName), scale, m_picture.size(), &held);
    if (held && scale != m_loggedIconScale) {
        m_loggedIconScale = scale; // once per value, not at every key
        WriteLog(QStringLiteral("Parameter 173 of %1%: the icon is held to the size of the window").arg(scale));
    }
    // The icon's key colour becomes the window's background, so those parts seem transparent.
    icon = KeyIcon::replaceKeyColor(icon, ColorText::TextToColor(m_settings.GetParamStr(Setting::IconKeyColor)),
                                    background);
    if (icon.isNull())
        return;
    QPainter painter(&m_picture);
    painter.drawImage(Placement::place(placement, m_picture.rect(), icon.size()), icon);
}

void CurrentButtonWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the strip below the picture that is left to child widgets, or the whole window while
    // the picture is null.
    painter.fillRect(rect(), m_windowColour);
    painter.drawImage(0, 0, m_picture);
}
