#include "KeyTargetResizing.h"

#include "keyboard/KeyboardModel.h"

#include <algorithm>
#include <cmath>

namespace {
// The band of a likelier neighbour grows with the log of how much likelier it is, reaching the
// most at this ratio and beyond.
constexpr double kFullReachRatio = 16.0;

double distanceToRect(QPoint p, const QRect &r)
{
    const double dx = std::max({double(r.left() - p.x()), 0.0, double(p.x() - r.right())});
    const double dy = std::max({double(r.top() - p.y()), 0.0, double(p.y() - r.bottom())});
    return std::hypot(dx, dy);
}
} // namespace

QPoint KeyTargetResizing::cellFor(const KeyboardModel &model, QPoint point, QPoint cellUnder,
                                  const KeyProbability &probability, const Settings &settings)
{
    if (settings.reachPercent <= 0 || !probability)
        return cellUnder;
    const bool underIsCell = cellUnder.x() >= 0 && cellUnder.y() >= 0;
    if (underIsCell) {
        // Farther from every border than any band reaches, the point is its cell's: the model
        // need not be asked (the gaze mostly rests well inside a key).
        const QRect own = model.Geometry.CellRect(cellUnder.x(), cellUnder.y());
        const double reachX = own.width() * settings.reachPercent / 100.0;
        const double reachY = own.height() * settings.reachPercent / 100.0;
        if (std::min(point.x() - own.left(), own.right() - point.x()) > reachX
            && std::min(point.y() - own.top(), own.bottom() - point.y()) > reachY)
            return cellUnder;
    }
    const int underKey = underIsCell ? model.cell(cellUnder.x(), cellUnder.y()).KeyIndex : -1;
    const double underP = underKey >= 0 ? probability(underKey) : 0.0;
    if (underKey >= 0 && underP < 0)
        return cellUnder; // a key the model knows nothing about keeps its area
    // The columns and rows around the point: the cell under it and its neighbours, or around a gap.
    const int col = underIsCell ? cellUnder.x() : std::clamp(model.HitColumn(point.x()), 0, model.ColCount - 1);
    const int row = underIsCell ? cellUnder.y() : std::clamp(model.HitRow(point.y()), 0, model.RowCount - 1);
    QPoint best = cellUnder;
    double bestScore = 0; // how far beyond its reach the best candidate still is: <= 0 wins
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (r < 0 || c < 0 || r >= model.RowCount || c >= model.ColCount || QPoint(c, r) == cellUnder)
                continue;
            const int key = model.cell(c, r).KeyIndex;
            if (key < 0 || key == underKey)
                continue;
            const double p = probability(key);
            if (!(p > 0) || (underKey >= 0 && p <= underP))
                continue;
            const QRect rect = model.Geometry.CellRect(c, r);
            const double ratio = underKey >= 0 && underP > 0 ? p / underP : kFullReachRatio;
            const double share = std::min(1.0, std::log(ratio) / std::log(kFullReachRatio));
            // Across a horizontal border the band is a part of the key's height, across a
            // vertical one of its width.
            const bool beside = r == row;
            const double side = beside ? rect.width() : rect.height();
            const double reach = share * side * settings.reachPercent / 100.0;
            const double distance = distanceToRect(point, rect);
            const double score = distance - reach;
            if (score <= 0 && (best == cellUnder || score < bestScore)) {
                best = QPoint(c, r);
                bestScore = score;
            }
        }
    }
    return best;
}
