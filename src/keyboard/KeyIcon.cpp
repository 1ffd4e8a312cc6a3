/*
 * Loads, resizes and recolours key icons. A failed load or an icon scaled to nothing is a null
 * image, which the later steps pass on, so a caller can chain them and test the end result.
 * Scaling copies pixels without blending, which is what lets the exact colour comparison work on a
 * scaled icon.
 */
#include "KeyIcon.h"

#include "core/ColorText.h"
#include "KeyboardGeometry.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

QImage KeyIcon::load(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    const QString suffix = QFileInfo(path).suffix().toUpper();
    QByteArray format;
    if (suffix == QLatin1String("PNG"))
        format = "PNG";
    else if (suffix == QLatin1String("BMP"))
        format = "BMP";
    else if (suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG"))
        format = "JPEG";
    else if (!suffix.isEmpty())
        return {};
    QImageReader reader(path, format);
    // Content is examined only when there is no extension. A file whose content does not match its
    // extension therefore gives a null image.
    reader.setAutoDetectImageFormat(format.isEmpty());
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage KeyIcon::scaled(const QImage &icon, int percent, QSize bound, bool *held)
{
    if (held)
        *held = false;
    if (icon.isNull())
        return {};
    if (percent == 100 && (bound.isEmpty() || (icon.width() <= bound.width() && icon.height() <= bound.height())))
        return icon;
    double w = percent / 100.0 * icon.width();
    double h = percent / 100.0 * icon.height();
    // Tested before the fit to bound, which would otherwise raise a vanished side to 1. At 1
    // percent a side of 40 becomes 0.4, rounds to 0 and gives no icon.
    if (KeyboardGeometry::roundHalfEven(w) <= 0 || KeyboardGeometry::roundHalfEven(h) <= 0)
        return {};
    const int maxSide = KeyboardGeometry::kMaxPictureSide;
    bound = bound.isEmpty() ? QSize(maxSide, maxSide) : bound.boundedTo(QSize(maxSide, maxSide));
    if (w > bound.width() || h > bound.height()) {
        // The tighter side decides: 300 x 150 in a bound of 150 x 150 gives factor 0.5 and 150 x
        // 75. The small addition keeps a product just under a whole number from losing a pixel.
        const double factor = std::min(bound.width() / w, bound.height() / h);
        w = std::max(1.0, std::floor(w * factor + 1e-9));
        h = std::max(1.0, std::floor(h * factor + 1e-9));
        if (held)
            *held = true;
    }
    const int width = KeyboardGeometry::roundHalfEven(w);
    const int height = KeyboardGeometry::roundHalfEven(h);
    if (width <= 0 || height <= 0)
        return {};
    // Smooth scaling would mix the key colour with its neighbours, and replaceKeyColor would miss
    // those pixels.
    return icon.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_ARGB32);
}

QImage KeyIcon::replaceKeyColor(const QImage &icon, qint64 keyColor, qint64 replacement)
{
    const QColor key = ColorText::toQColor(keyColor);
    const QColor with = ColorText::toQColor(replacement);
    if (icon.isNull() || !key.isValid() || !with.isValid())
        return icon;
    QImage result = icon.convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the comparison, so transparent pixels of the key colour match too; they
    // become opaque.
    const QRgb keyRgb = key.rgb() & RGB_MASK;
    const QRgb withRgb = with.rgb() | 0xFF000000u;
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & RGB_MASK) == keyRgb)
                line[x] = withRgb;
    }
    return result;
}
