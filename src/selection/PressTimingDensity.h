#pragma once
#include <QList>
#include <QString>

#include <vector>

// How one user's presses fall around the moment they aim at (a clock hand passing noon): the
// density of the offset, in seconds. It starts as a Gaussian a little late (people press after
// they see the hand arrive) and learns from the offsets of presses whose selections were kept.
// A floor keeps every offset possible, so one stray or badly timed press never rules out the
// target the user wants.
class PressTimingDensity
{
public:
    static constexpr double kInitialMean = 0.05;
    static constexpr double kInitialDeviation = 0.14;
    static constexpr double kRange = 1.5; // offsets beyond ±kRange s get only the floor
    static constexpr double kBinWidth = 0.01;
    static constexpr int kKeptOffsets = 300; // the most recent presses learned from

    PressTimingDensity();

    // The density at an offset in seconds (positive: late).
    double at(double offsetSeconds) const;
    // A press whose selection the user kept, at this offset from its target's noon.
    void learn(double offsetSeconds);
    // How widely the presses spread around their aim, in seconds (a Gaussian's deviation).
    double spread() const { return m_spread; }
    const QList<double> &offsets() const { return m_offsets; }
    void setOffsets(const QList<double> &offsets);

    // "offset per line" text, for keeping the learned timing between runs.
    QString toText() const;
    // False (and nothing changed) for a text that is not such a list.
    bool fromText(const QString &text);

private:
    void rebuild();

    QList<double> m_offsets;
    std::vector<double> m_bins;
    double m_spread = kInitialDeviation;
};
