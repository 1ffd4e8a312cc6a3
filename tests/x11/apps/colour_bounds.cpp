// Prints the bounding box of the pixels of one exact colour in a picture, for X11 tests that
// look for a mark drawn in that colour (the gaze marker).
// usage: colour_bounds picture.png RRGGBB  ->  "bounds=x y width height" or "bounds=none"
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: colour_bounds picture.png RRGGBB\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 1;
    const QRgb wanted = QColor(QStringLiteral("#") + QString::fromLatin1(argv[2])).rgb();
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted)
                bounds |= QRect(x, y, 1, 1);
    if (bounds.isNull())
        std::printf("bounds=none\n");
    else
        std::printf("bounds=%d %d %d %d\n", bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return 0;
}
