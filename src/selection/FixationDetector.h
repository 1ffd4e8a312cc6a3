#pragma once
#include <QPointF>
#include <QtGlobal>

#include <deque>
#include <utility>

// Whether a tracked point rests (a fixation) or is on its way: it rests once every sample of the
// last window lies within a small radius of the newest one (dispersion-based fixation detection,
// Salvucci and Goldberg, ETRA 2000). A point that lands on a key and leaves it again at once, or
// sweeps over keys, never rests there.
class FixationDetector
{
public:
    // Chosen with the rate bench: a tracker's tremor of a few pixels is rest, while the slowest
    // move from a key to its neighbour leaves the radius within the window.
    struct Parameters {
        int windowMs = 80;
        double radiusPx = 15;
    };

    void setParameters(const Parameters &parameters) { m_parameters = parameters; }
    void add(QPointF point, qint64 nowMs);
    bool resting(qint64 nowMs) const;
    void reset() { m_samples.clear(); }

private:
    Parameters m_parameters;
    std::deque<std::pair<qint64, QPointF>> m_samples;
};
