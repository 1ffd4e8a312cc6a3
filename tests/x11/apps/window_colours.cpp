// Prints how many distinct colours a window shows (a screenshot of it), for X11 tests that
// need to know whether a keyboard has been painted.
// Usage: window_colours <window id> [x y width height]
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const WId window = WId(QByteArray(argv[1]).toULongLong());
    const auto arg = [&](int i) { return argc > i ? QByteArray(argv[i]).toInt() : (i < 4 ? 0 : -1); };
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window, arg(2), arg(3), arg(4), arg(5)).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    std::printf("%d\n", int(colours.size()));
    return 0;
}
