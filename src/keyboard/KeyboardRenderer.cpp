#include "KeyboardRenderer.h"

#include "CellPainter.h"
#include "core/ColorText.h"
#include "settings/SettingsStore.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

std::array<QImage, 4> KeyboardRenderer::buildStateImages(const KeyboardModel &model, const Looks &looks, int *heldIcons)
{
    std::array<QImage, 4> images;
    const QSize size = model.Geometry.pictureSize(model.ColCount, model.RowCount);
    // No icon need be larger than the whole picture.
    CellPainter cells(looks, size);
    for (int k = 0; k < 4; ++k) {
        QImage &image = images[size_t(k)];
        image = newPicture(size, looks.states[size_t(k)].backgroundColor);
        if (image.isNull())
            continue;
        QPainter painter(&image);
        for (int col = 0; col < model.ColCount; ++col)
            for (int row = 0; row < model.RowCount; ++row)
                cells.drawCell(painter, model, k, col, row);
    }
    if (heldIcons)
        *heldIcons = cells.heldIcons();
    return images;
}

void KeyboardRenderer::drawOverlay(QPainter &painter, const QRect &cell, const CellOverlay &overlay,
                                   const QColor &colour)
{
    if (overlay.isEmpty() || cell.width() < 4 || cell.height() < 4)
        return;
    // The painter goes on drawing cells after the overlay: its pen, brush and clip come back.
    painter.save();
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
    painter.restore();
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
