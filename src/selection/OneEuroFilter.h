#pragma once
#include <QPointF>
#include <QtGlobal>

// A speed-adaptive low-pass filter for a pointer moved by a head or eye tracker (the 1€ filter
// of Casiez, Roussel and Vogel, CHI 2012): at rest its cutoff is low, so tremor is smoothed
// away; the faster the point moves, the higher the cutoff, so a look across the keyboard
// arrives with little lag. Both axes share one cutoff, taken from the speed of the point.
class OneEuroFilter
{
public:
    struct Parameters {
        double minCutoffHz = 1.0;       // the cutoff at rest; 0 or less: the filter passes samples on
        double speedCoefficient = 0.05; // Hz of cutoff added per pixel a second of speed
        double derivativeCutoffHz = 1.0;
        bool operator==(const Parameters &) const = default;
    };

    void setParameters(const Parameters &parameters);
    const Parameters &parameters() const { return m_parameters; }
    bool enabled() const { return m_parameters.minCutoffHz > 0; }

    // The filtered point for a sample taken at nowMs. The first sample, one after reset() and
    // one after a gap of more than a second pass unchanged: there is nothing to follow from.
    QPointF filter(QPointF sample, qint64 nowMs);
    void reset() { m_started = false; }

private:
    static double smoothingFactor(double cutoffHz, double seconds);

    Parameters m_parameters;
    bool m_started = false;
    qint64 m_lastMs = 0;
    QPointF m_point;
    QPointF m_velocity; // pixels a second, itself low-passed
};
