// Saves a picture of one X window (by id, as xdotool prints it) to a PNG file, as the
// screen shows it.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_window window-id output.png\n");
        return 2;
    }
    const WId window = WId(QByteArray(argv[1]).toULongLong());
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot grab window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
