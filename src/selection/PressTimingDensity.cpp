#include "PressTimingDensity.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
// The initial Gaussian counts as this many presses: the first few real ones move it only a
// little, and once a few dozen are learned its wide tails no longer blur a precise user's timing.
constexpr double kPriorWeight = 5.0;
// The part of the density spread evenly over the whole range: no offset is impossible.
constexpr double kFloorShare = 0.02;
// Kernels narrower than a bin would draw nothing finer.
constexpr double kNarrowestKernel = PressTimingDensity::kBinWidth;

double gaussian(double x, double mean, double deviation)
{
    const double z = (x - mean) / deviation;
    return std::exp(-0.5 * z * z) / (deviation * std::sqrt(2 * kPi));
}
// The width of the Gaussian each learned press is spread over: Silverman's rule of thumb, which
// narrows as presses accumulate and follows how tightly this user presses (a fixed width would
// blur an expert's timing and leave a novice's ragged).
double kernelWidth(const QList<double> &offsets)
{
    const auto n = offsets.size();
    if (n < 2)
        return PressTimingDensity::kInitialDeviation;
    std::vector<double> sorted(offsets.begin(), offsets.end());
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (const double offset : sorted)
        mean += offset;
    mean /= double(n);
    double squares = 0;
    for (const double offset : sorted)
        squares += (offset - mean) * (offset - mean);
    const double deviation = std::sqrt(squares / double(n - 1));
    const double interquartile = sorted[size_t(n * 3 / 4)] - sorted[size_t(n / 4)];
    // The interquartile range keeps the odd press far off from widening every kernel.
    const double scale = interquartile > 0 ? std::min(deviation, interquartile / 1.34) : deviation;
    return std::max(kNarrowestKernel, 0.9 * scale * std::pow(double(n), -0.2));
}
} // namespace

PressTimingDensity::PressTimingDensity()
{
    rebuild();
}

void PressTimingDensity::learn(double offsetSeconds)
{
    if (!std::isfinite(offsetSeconds) || std::abs(offsetSeconds) >= kRange)
        return;
    m_offsets.append(offsetSeconds);
    if (m_offsets.size() > kKeptOffsets)
        m_offsets.removeFirst();
    rebuild();
}

void PressTimingDensity::setOffsets(const QList<double> &offsets)
{
    m_offsets.clear();
    for (double offset : offsets)
        if (std::isfinite(offset) && std::abs(offset) < kRange)
            m_offsets.append(offset);
    while (m_offsets.size() > kKeptOffsets)
        m_offsets.removeFirst();
    rebuild();
}

void PressTimingDensity::rebuild()
{
    const int count = int(2 * kRange / kBinWidth);
    m_bins.assign(size_t(count), 0.0);
    const double total = kPriorWeight + m_offsets.size();
    const double width = kernelWidth(m_offsets);
    for (int i = 0; i < count; ++i) {
        const double x = -kRange + (i + 0.5) * kBinWidth;
        double sum = kPriorWeight * gaussian(x, kInitialMean, kInitialDeviation);
        for (double offset : m_offsets)
            sum += gaussian(x, offset, width);
        m_bins[size_t(i)] = (1 - kFloorShare) * sum / total + kFloorShare / (2 * kRange);
    }
    // The spread: half the width of the middle 68 % of the timing, floor aside (a Gaussian's
    // deviation), which the odd press far off does not widen.
    const double floor = kFloorShare / (2 * kRange);
    std::vector<double> below(size_t(count) + 1, 0.0);
    for (int i = 0; i < count; ++i)
        below[size_t(i) + 1] = below[size_t(i)] + m_bins[size_t(i)] - floor;
    const auto quantile = [&](double q) {
        const double mass = q * below.back();
        const auto upper = std::lower_bound(below.begin() + 1, below.end(), mass);
        const size_t i = size_t(upper - below.begin()) - 1;
        const double inBin = (mass - below[i]) / std::max(below[i + 1] - below[i], 1e-12);
        return -kRange + (double(i) + std::clamp(inBin, 0.0, 1.0)) * kBinWidth;
    };
    m_spread = (quantile(0.8413) - quantile(0.1587)) / 2;
}

double PressTimingDensity::at(double offsetSeconds) const
{
    if (!std::isfinite(offsetSeconds) || std::abs(offsetSeconds) >= kRange)
        return kFloorShare / (2 * kRange);
    const int bin = int((offsetSeconds + kRange) / kBinWidth);
    return m_bins[size_t(std::clamp(bin, 0, int(m_bins.size()) - 1))];
}

QString PressTimingDensity::toText() const
{
    QStringList lines{QStringLiteral("clavimo press timing 1")};
    for (double offset : m_offsets)
        lines << QString::number(offset, 'f', 4);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool PressTimingDensity::fromText(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String("clavimo press timing 1"))
        return false;
    QList<double> offsets;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        bool ok = false;
        const double offset = lines[i].trimmed().toDouble(&ok);
        if (!ok)
            return false;
        offsets.append(offset);
    }
    setOffsets(offsets);
    return true;
}
