#include "KeyboardRenderer.h"

#include "core/ColorText.h"
#include "KeyIcon.h"
#include "Placement.h"
#include "settings/SettingsStore.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

QImage newPicture(QSize size, qint64 background)
{
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.setDotsPerMeterX(KeyboardRenderer::kDotsPerMeter);
    picture.setDotsPerMeterY(KeyboardRenderer::kDotsPerMeter);
    // A background that names no colour leaves the picture black, as a fresh bitmap is.
    const QColor colour = ColorText::toQColor(background);
    picture.fill(colour.isValid() ? colour : QColor(Qt::black));
    return picture;
}

void fill(QPainter &painter, const QRect &rect, qint64 value)
{
    const QColor colour = ColorText::toQColor(value);
    if (colour.isValid() && rect.width() > 0 && rect.height() > 0)
        painter.fillRect(rect, colour);
}

// Icons are read and scaled once per rebuild, and their key colour replaced once per state.
class IconCache
{
public:
    IconCache(const KeyboardRenderer::Looks &looks, QSize bound)
        : m_looks(looks)
        , m_bound(bound)
    {}

    int heldIcons() const { return m_heldIcons; }

    QImage icon(const QString &path, int state)
    {
        const QString key = QString::number(state) + path;
        auto found = m_prepared.constFind(key);
        if (found != m_prepared.constEnd())
            return *found;
        auto loaded = m_scaled.constFind(path);
        if (loaded == m_scaled.constEnd()) {
            bool held = false;
            loaded = m_scaled.insert(path, KeyIcon::scaled(KeyIcon::load(path), m_looks.iconScale, m_bound, &held));
            m_heldIcons += held ? 1 : 0;
        }
        const QImage prepared =
            KeyIcon::replaceKeyColor(*loaded, m_looks.keyColor, m_looks.states[size_t(state)].surfaceColor);
        m_prepared.insert(key, prepared);
        return prepared;
    }

private:
    const KeyboardRenderer::Looks &m_looks;
    QSize m_bound;
    int m_heldIcons = 0;
    QHash<QString, QImage> m_scaled;
    QHash<QString, QImage> m_prepared;
};

} // namespace

KeyboardRenderer::Looks KeyboardRenderer::looksFromSettings(SettingsStore &settings)
{
    Looks looks;
    for (int k = 0; k < 4; ++k) {
        KeyLook &look = looks.states[size_t(k)];
        const int offset = Setting::KeyStateStride * k;
        look.fontName = settings.GetParamStr(Setting::KeyStateFont + offset);
        look.fontSize = settings.GetParamInt(Setting::KeyStateFontSize + offset);
        look.textColor = ColorText::TextToColor(settings.GetParamStr(Setting::KeyStateTextColor + offset));
        look.surfaceColor = ColorText::TextToColor(settings.GetParamStr(Setting::KeyStateSurfaceColor + offset));
        look.borderColor = ColorText::TextToColor(settings.GetParamStr(Setting::KeyStateBorderColor + offset));
        look.backgroundColor = ColorText::TextToColor(settings.GetParamStr(Setting::KeyStateBackgroundColor + offset));
    }
    looks.TextPosition = settings.GetParamInt(Setting::TextPosition);
    looks.IconPosition = settings.GetParamInt(Setting::IconPosition);
    looks.iconScale = settings.GetParamInt(Setting::IconScale);
    looks.keyColor = ColorText::TextToColor(settings.GetParamStr(Setting::IconKeyColor));
    return looks;
}

QFont KeyboardRenderer::stateFont(const KeyLook &look)
{
    QFont font(look.fontName);
    // Sizes of nothing or of a wall of text are kept readable and cheap to draw.
    font.setPointSize(std::clamp(look.fontSize, 1, 1000));
    return font;
}

QImage KeyboardRenderer::blankPicture(const KeyboardModel &model, const Looks &looks)
{
    return newPicture(model.Geometry.pictureSize(model.ColCount, model.RowCount), looks.states[0].backgroundColor);
}

namespace {

// A label wider than its key is cut by the key's edges; a fitted one (a suggested word, which
// must be readable) is drawn smaller, down to half its size, and then cut with an ellipsis.
void drawLabel(QPainter &painter, const QString &label, const QRect &surface, int position, bool fitted)
{
    QFont font = painter.font();
    QFontMetrics metrics(font);
    const int width = surface.width();
    if (!fitted) {
        const QSize box(metrics.horizontalAdvance(label), metrics.height());
        const QPoint at = Placement::place(position, surface, box);
        painter.drawText(at.x(), at.y() + metrics.ascent(), label);
        return;
    }
    if (metrics.horizontalAdvance(label) > width && font.pointSize() > 1) {
        const int full = font.pointSize();
        int size = full;
        while (size > std::max(1, full / 2) && QFontMetrics(font).horizontalAdvance(label) > width)
            font.setPointSize(--size);
        painter.setFont(font);
        metrics = QFontMetrics(font);
    }
    const QString shown =
        metrics.horizontalAdvance(label) > width ? metrics.elidedText(label, Qt::ElideRight, width) : label;
    const QSize box(metrics.horizontalAdvance(shown), metrics.height());
    const QPoint at = Placement::place(position, surface, box);
    painter.drawText(at.x(), at.y() + metrics.ascent(), shown);
}

void drawCell(QPainter &painter, const QImage &image, const KeyboardModel &model, const KeyboardRenderer::Looks &looks,
              IconCache &icons, int state, int col, int row)
{
    const KeyboardRenderer::KeyLook &look = looks.states[size_t(state)];
    const KeyboardGeometry &geometry = model.Geometry;
    const QRect cell = geometry.CellRect(col, row);
    if (!cell.intersects(image.rect()))
        return;
    fill(painter, cell, look.borderColor);
    const QRect surface = geometry.surfaceRect(col, row);
    if (surface.width() <= 0 || surface.height() <= 0)
        return;
    fill(painter, surface, look.surfaceColor);
    painter.setClipRect(surface);
    // Icons follow the fill position, so an icon file longer than the key file decorates the
    // empty cells after the keys.
    const QStringList &iconList = model.keyIcons[size_t(state)];
    const int position = model.fillPosition(col, row);
    if (looks.IconPosition > 0 && position < iconList.size() && !iconList[position].isEmpty()) {
        const QImage icon = icons.icon(iconList[position], state);
        if (!icon.isNull())
            painter.drawImage(Placement::place(looks.IconPosition, surface, icon.size()), icon);
    }
    const int key = model.cell(col, row).KeyIndex;
    if (looks.TextPosition > 0 && ColorText::toQColor(look.textColor).isValid() && key >= 0
        && key < model.keyLabels.size()) {
        const QString &label = model.keyLabels[key];
        if (!label.isEmpty()) {
            const QFont font = painter.font();
            drawLabel(painter, label, surface, looks.TextPosition, model.fittedLabelKeys.contains(key));
            painter.setFont(font);
        }
    }
    painter.setClipping(false);
}

// Sets up a painter on a state picture with the state's font and text colour; false when there
// is nothing to draw on.
bool beginState(QPainter &painter, QImage &image, const KeyboardModel &model, const KeyboardRenderer::Looks &looks,
                int state)
{
    if (image.isNull() || model.Geometry.ButtonWidth <= 0 || model.Geometry.ButtonHeight <= 0)
        return false;
    const KeyboardRenderer::KeyLook &look = looks.states[size_t(state)];
    painter.begin(&image);
    painter.setFont(KeyboardRenderer::stateFont(look));
    if (const QColor textColour = ColorText::toQColor(look.textColor); textColour.isValid())
        painter.setPen(textColour);
    return true;
}

} // namespace

std::array<QImage, 4> KeyboardRenderer::buildStateImages(const KeyboardModel &model, const Looks &looks,
                                                         int *heldIcons)
{
    std::array<QImage, 4> images;
    const QSize size = model.Geometry.pictureSize(model.ColCount, model.RowCount);
    // No icon need be larger than the whole picture.
    IconCache icons(looks, size);
    for (int k = 0; k < 4; ++k) {
        QImage &image = images[size_t(k)];
        image = newPicture(size, looks.states[size_t(k)].backgroundColor);
        QPainter painter;
        if (!beginState(painter, image, model, looks, k))
            continue;
        for (int col = 0; col < model.ColCount; ++col)
            for (int row = 0; row < model.RowCount; ++row)
                drawCell(painter, image, model, looks, icons, k, col, row);
    }
    if (heldIcons)
        *heldIcons = icons.heldIcons();
    return images;
}

void KeyboardRenderer::redrawCells(std::array<QImage, 4> &images, const KeyboardModel &model, const Looks &looks,
                                   const QList<QPoint> &cells)
{
    if (cells.isEmpty())
        return;
    IconCache icons(looks, model.Geometry.pictureSize(model.ColCount, model.RowCount));
    for (int k = 0; k < 4; ++k) {
        QPainter painter;
        if (!beginState(painter, images[size_t(k)], model, looks, k))
            continue;
        for (const QPoint &cell : cells)
            if (model.inGrid(cell.x(), cell.y()))
                drawCell(painter, images[size_t(k)], model, looks, icons, k, cell.x(), cell.y());
    }
}

void KeyboardRenderer::copyCell(QImage &visible, const QImage &state, const QRect &cell)
{
    const QRect area = cell.intersected(visible.rect()).intersected(state.rect());
    if (area.isEmpty())
        return;
    if (visible.format() != state.format() || visible.depth() != 32) {
        QPainter painter(&visible);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft(), state, area);
        return;
    }
    // Both pictures share one 32-bit format: a row copy per pixel row, thousands of times
    // per repaint on large keyboards.
    const size_t bytes = size_t(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(visible.scanLine(y) + area.left() * 4, state.constScanLine(y) + area.left() * 4, bytes);
}

void KeyboardRenderer::drawOverlay(QImage &visible, const QRect &cell, const CellOverlay &overlay, const QColor &colour)
{
    if (overlay.isEmpty() || cell.width() < 4 || cell.height() < 4)
        return;
    QPainter painter(&visible);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(cell);
    const int side = std::min(cell.width(), cell.height());
    const int pen = std::max(2, side / 12);
    if (overlay.emphasis) {
        painter.setPen(QPen(colour, pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(cell).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
    }
    // The ring sits in the cell's corners' square around the label, where it hides the least.
    const QRectF ring = QRectF(0, 0, side - 2 * pen, side - 2 * pen)
                            .translated(cell.center() - QPointF(side / 2.0 - pen, side / 2.0 - pen));
    if (overlay.dwellPermille >= 0) {
        painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap));
        const int span = -int(std::clamp(overlay.dwellPermille, 0, 1000) * 360 * 16 / 1000);
        painter.drawArc(ring, 90 * 16, span); // Qt's angles run anticlockwise from three o'clock
    }
    if (overlay.clockHandDegrees >= 0) {
        // A small face in the top right corner, so the label stays readable: a ring, a mark at
        // noon and the hand.
        const double face = std::max(8.0, side * 0.34);
        const QRectF dial(cell.right() + 1 - pen - face, cell.top() + pen, face, face);
        const QPointF centre = dial.center();
        const double radius = face / 2.0;
        const int thin = std::max(1, pen / 2);
        painter.setPen(QPen(colour, thin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(dial);
        painter.drawLine(QPointF(centre.x(), dial.top()), QPointF(centre.x(), dial.top() + radius * 0.35));
        painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
        const double radians = overlay.clockHandDegrees * 3.14159265358979 / 180.0;
        painter.drawLine(centre,
                         centre + QPointF(std::sin(radians) * radius * 0.85, -std::cos(radians) * radius * 0.85));
    }
}

QColor KeyboardRenderer::overlayColour(qint64 surfaceColor, const QList<QColor> &candidates)
{
    const QColor surface = ColorText::toQColor(surfaceColor);
    // Summed over red, green and blue: below this a thin hand over the surface is hard to see.
    constexpr int kStandsOut = 192;
    const auto distance = [&surface](const QColor &colour) {
        return std::abs(colour.red() - surface.red()) + std::abs(colour.green() - surface.green())
            + std::abs(colour.blue() - surface.blue());
    };
    for (const QColor &candidate : candidates)
        if (candidate.isValid() && (!surface.isValid() || distance(candidate) >= kStandsOut))
            return candidate;
    if (!surface.isValid())
        return QColor(Qt::red);
    return distance(QColor(Qt::black)) >= distance(QColor(Qt::white)) ? QColor(Qt::black) : QColor(Qt::white);
}
