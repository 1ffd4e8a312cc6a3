/*
 * Draws one key cell at a time, in layers: background, border, surface, icon, label. drawCell asks
 * iconPath for the file, icon for the image in the state's colours and labelFit for the measured
 * text. Three caches behind it fill on demand: scaled images by file, recoloured images by state
 * and file, label measurements by state and cell. None of them follows a change of looks, so new
 * looks need a new CellPainter.
 */
#include "CellPainter.h"

#include "core/ColorText.h"
#include "KeyIcon.h"
#include "KeyboardModel.h"
#include "Placement.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

void fill(QPainter &painter, const QRect &rect, qint64 value)
{
    const QColor colour = ColorText::toQColor(value);
    if (colour.isValid() && rect.width() > 0 && rect.height() > 0)
        painter.fillRect(rect, colour);
}

bool buttonsDrawn(const KeyboardModel &model)
{
    return model.Geometry.ButtonWidth > 0 && model.Geometry.ButtonHeight > 0;
}

} // namespace

CellPainter::CellPainter(const KeyboardRenderer::Looks &looks, QSize bound)
    : m_looks(looks)
    , m_bound(bound)
{
    for (size_t k = 0; k < m_fonts.size(); ++k)
        m_fonts[k] = KeyboardRenderer::stateFont(looks.states[k]);
}

void CellPainter::measure(LabelFit &fit, const QFont &stateFont)
{
    // A label wider than its key is cut by the key's edges; a fitted one (a suggested word,
    // which must be readable) is drawn smaller, down to half its size, and then cut with an
    // ellipsis.
    QFont font = stateFont;
    QFontMetrics metrics(font);
    const QString &label = fit.label;
    const int width = fit.width;
    fit.shown = label;
    if (fit.fitted) {
        if (metrics.horizontalAdvance(label) > width && font.pointSize() > 1) {
            const int full = font.pointSize();
            int size = full;
            // Shrinks one point at a time and stops at half the size, or at 1: a 13 point label
            // goes down to 6 at the least, as 13 / 2 is 6.
            while (size > std::max(1, full / 2) && QFontMetrics(font).horizontalAdvance(label) > width)
                font.setPointSize(--size);
            metrics = QFontMetrics(font);
        }
        if (metrics.horizontalAdvance(label) > width)
            fit.shown = metrics.elidedText(label, Qt::ElideRight, width);
    }
    fit.font = font;
    // The box is that of the text as drawn, so a shortened label is placed by its own width and
    // not by the full one.
    fit.box = QSize(metrics.horizontalAdvance(fit.shown), metrics.height());
    fit.ascent = metrics.ascent();
}

const CellPainter::LabelFit &CellPainter::labelFit(const KeyboardModel &model, int state, int col, int row,
                                                   const QString &label, int width, bool fitted)
{
    std::vector<LabelFit> &fits = m_labelFits[size_t(state)];
    const size_t cells = size_t(model.ColCount) * size_t(model.RowCount);
    // Another cell count starts afresh. Cells are stored column by column: with 3 rows, column 2,
    // row 1 is entry 2 * 3 + 1 = 7.
    if (fits.size() != cells)
        fits.assign(cells, LabelFit());
    LabelFit &fit = fits[size_t(col) * size_t(model.RowCount) + size_t(row)];
    // A fresh entry has width -1, which no drawn surface has, so it is measured at first use.
    if (fit.width != width || fit.fitted != fitted || fit.label != label) {
        fit.label = label;
        fit.width = width;
        fit.fitted = fitted;
        measure(fit, m_fonts[size_t(state)]);
    }
    return fit;
}

QString CellPainter::iconPath(const KeyboardModel &model, int state, int col, int row, QSize picture) const
{
    if (m_looks.IconPosition <= 0 || !buttonsDrawn(model))
        return QString();
    const KeyboardGeometry &geometry = model.Geometry;
    const QRect surface = geometry.surfaceRect(col, row);
    if (!geometry.CellRect(col, row).intersects(QRect(QPoint(0, 0), picture)) || surface.width() <= 0
        || surface.height() <= 0)
        return QString();
    // Icons follow the fill position, so an icon file longer than the key file decorates the
    // empty cells after the keys.
    const QStringList &iconList = model.keyIcons[size_t(state)];
    const int position = model.fillPosition(col, row);
    return position < iconList.size() ? iconList[position] : QString();
}

// Goes through iconPath with m_bound as the picture, so it loads the icons drawCell would need on
// a picture of that size. A file shown in several cells or states is loaded and counted once.
int CellPainter::prepareIcons(const KeyboardModel &model)
{
    for (int state = 0; state < kKeyStateCount; ++state)
        for (int col = 0; col < model.ColCount; ++col)
            for (int row = 0; row < model.RowCount; ++row)
                if (const QString path = iconPath(model, state, col, row, m_bound); !path.isEmpty())
                    scaledIcon(path);
    return m_heldIcons;
}

// Whatever loading and scaling return is kept, so a file is tried only once. The reference points
// into the hash and holds until the next insertion.
const QImage &CellPainter::scaledIcon(const QString &path)
{
    auto loaded = m_scaled.find(path);
    if (loaded == m_scaled.end()) {
        bool held = false;
        loaded = m_scaled.insert(path, KeyIcon::scaled(KeyIcon::load(path), m_looks.iconScale, m_bound, &held));
        m_heldIcons += held ? 1 : 0;
    }
    return *loaded;
}

QImage CellPainter::icon(const QString &path, int state)
{
    QHash<QString, QImage> &prepared = m_prepared[size_t(state)];
    if (auto found = prepared.constFind(path); found != prepared.constEnd())
        return *found;
    // The key colour becomes the state's surface colour, hence one copy per state.
    const QImage replaced =
        KeyIcon::replaceKeyColor(scaledIcon(path), m_looks.keyColor, m_looks.states[size_t(state)].surfaceColor);
    prepared.insert(path, replaced);
    return replaced;
}

void CellPainter::drawCell(QPainter &painter, const KeyboardModel &model, int state, int col, int row)
{
    if (state < 0 || state >= kKeyStateCount || !painter.isActive())
        return;
    const KeyboardRenderer::KeyLook &look = m_looks.states[size_t(state)];
    const KeyboardGeometry &geometry = model.Geometry;
    const QSize picture(painter.device()->width(), painter.device()->height());
    const QRect cell = geometry.CellRect(col, row);
    if (!cell.intersects(QRect(QPoint(0, 0), picture)))
        return;
    // The state's background first where no border covers it, as under the cell of a whole
    // state picture. One that names no colour is black, as a fresh bitmap.
    const bool bordered = buttonsDrawn(model) && ColorText::toQColor(look.borderColor).isValid();
    if (!bordered) {
        const QColor background = ColorText::toQColor(look.backgroundColor);
        painter.fillRect(cell, background.isValid() ? background : QColor(Qt::black));
    }
    if (!buttonsDrawn(model))
        return;
    fill(painter, cell, look.borderColor);
    const QRect surface = geometry.surfaceRect(col, row);
    if (surface.width() <= 0 || surface.height() <= 0)
        return;
    fill(painter, surface, look.surfaceColor);
    // Keeps a large icon or a long label off the border and the neighbouring cells.
    painter.setClipRect(surface);
    if (const QString path = iconPath(model, state, col, row, picture); !path.isEmpty()) {
        const QImage image = icon(path, state);
        if (!image.isNull())
            painter.drawImage(Placement::place(m_looks.IconPosition, surface, image.size()), image);
    }
    const int key = model.cell(col, row).KeyIndex;
    const QColor textColour = ColorText::toQColor(look.textColor);
    // A key index outside keyLabels gives no label, though the cell may still have an icon, which
    // goes by fill position.
    if (m_looks.TextPosition > 0 && textColour.isValid() && key >= 0 && key < model.keyLabels.size()) {
        const QString &label = model.keyLabels[key];
        if (!label.isEmpty()) {
            const LabelFit &fit =
                labelFit(model, state, col, row, label, surface.width(), model.fittedLabelKeys.contains(key));
            const QPoint at = Placement::place(m_looks.TextPosition, surface, fit.box);
            painter.setPen(textColour);
            painter.setFont(fit.font);
            // drawText wants the baseline while place gives the top left corner of the box, hence
            // the ascent.
            painter.drawText(at.x(), at.y() + fit.ascent, fit.shown);
        }
    }
    // No return lies between setting the clip and here, so the painter is handed back unclipped.
    painter.setClipping(false);
}
