#pragma once
#include "KeyboardRenderer.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

class QPainter;
struct KeyboardModel;

// Draws key cells, each in the state asked for, with the looks of one rebuild. Icons are read
// and scaled once and their key colour replaced once per state, so drawing a cell again (every
// repaint) does no icon work.
class CellPainter
{
public:
    CellPainter() = default;
    // bound: the keyboard picture's size; no icon is scaled larger than it.
    CellPainter(const KeyboardRenderer::Looks &looks, QSize bound);

    const KeyboardRenderer::Looks &looks() const { return m_looks; }

    // Reads and scales every icon the model's cells show in any state now rather than at their
    // first drawing; returns how many the icon scale made larger than bound, held to it.
    int prepareIcons(const KeyboardModel &model);
    int heldIcons() const { return m_heldIcons; }

    // Draws the button rectangle of cell (col, row) in the state onto the painter's picture,
    // background included, so what was there before does not show: the same pixels as the
    // cell has on a picture of the whole keyboard in that state.
    void drawCell(QPainter &painter, const KeyboardModel &model, int state, int col, int row);

private:
    // How a cell's label is drawn in one state, kept so that a repaint measures no text; a
    // changed label (a suggested word) or surface width is measured again.
    struct LabelFit {
        QString label;
        int width = -1;
        bool fitted = false;
        QFont font;
        QString shown; // the label, or the part of it that fits
        QSize box;
        int ascent = 0;
    };
    static void measure(LabelFit &fit, const QFont &stateFont);
    const LabelFit &labelFit(const KeyboardModel &model, int state, int col, int row, const QString &label, int width,
                             bool fitted);
    // The icon file the cell shows in the state; empty: none.
    QString iconPath(const KeyboardModel &model, int state, int col, int row, QSize picture) const;
    const QImage &scaledIcon(const QString &path);
    QImage icon(const QString &path, int state);

    KeyboardRenderer::Looks m_looks;
    QSize m_bound;
    std::array<QFont, 4> m_fonts;
    int m_heldIcons = 0;
    QHash<QString, QImage> m_scaled;                    // by file
    std::array<QHash<QString, QImage>, 4> m_prepared{}; // by state and file, key colour replaced
    std::array<std::vector<LabelFit>, 4> m_labelFits;   // by state and cell
};
