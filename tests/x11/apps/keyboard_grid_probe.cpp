// Reads a picture of the keyboard window and reports the button grid it shows: the number of
// button columns and rows (white runs between black gaps), whether every button carries a
// dark label centred on it, and which cells hold a given colour.
// usage: keyboard_grid_probe picture.png [RRGGBB]
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<int, int>>; // first and last pixel of each white run

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Gaps are the dark key-state backgrounds (000000, 110000, 000011 by default); everything else
// is a button, whatever its look.
bool isGap(QRgb pixel)
{
    return qRed(pixel) < 0x30 && qGreen(pixel) < 0x30 && qBlue(pixel) < 0x30;
}

// The buttons along one line: runs of non-gap pixels between gaps. A last run much longer than
// the first is a button merged with the bar below the keys and is cut to the first's length.
Runs buttonRuns(const QImage &image, bool horizontal, int fixed, int start)
{
    Runs runs;
    const int end = horizontal ? image.width() : image.height();
    // The window's own background (the colour of the menu bar's corner) lies beyond the grid.
    const QRgb outside = image.pixel(0, 0);
    int runStart = -1;
    for (int i = start; i <= end; ++i) {
        const QRgb pixel = i < end ? (horizontal ? image.pixel(i, fixed) : image.pixel(fixed, i)) : outside;
        const bool button = pixel != outside && !isGap(pixel);
        if (button && runStart < 0)
            runStart = i;
        if (!button && runStart >= 0) {
            if (i - runStart >= 5)
                runs.emplace_back(runStart, i - 1);
            runStart = -1;
        }
        if (pixel == outside)
            break;
    }
    if (runs.size() > 1) {
        const int first = runs.front().second - runs.front().first;
        if (runs.back().second - runs.back().first > first * 3 / 2)
            runs.back().second = runs.back().first + first;
    }
    return runs;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: keyboard_grid_probe picture.png [RRGGBB]\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 1;
    // The keys start at the first row of the left edge in one of the button border colours
    // (below the menu bar).
    const QRgb borders[] = {kWhite, qRgb(0xAA, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xAA), kBlack};
    int top = 0;
    while (top < image.height()
           && std::find(std::begin(borders), std::end(borders), image.pixel(0, top)) == std::end(borders))
        ++top;
    if (top == image.height()) {
        std::printf("no keyboard\n");
        return 0;
    }
    const Runs columns = buttonRuns(image, true, top + 3, 0);
    const Runs rows = buttonRuns(image, false, 3, top);
    int centred = 0, whiteBorders = 0, blackGaps = 0;
    QStringList coloured;
    const QRgb wanted = argc > 2 ? QColor(QStringLiteral("#") + QString::fromLatin1(argv[2])).rgb() : 0;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < columns.size(); ++c) {
            const QRect cell(QPoint(columns[c].first, rows[r].first), QPoint(columns[c].second, rows[r].second));
            whiteBorders += image.pixel(cell.topLeft()) == kWhite && image.pixel(cell.bottomRight()) == kWhite;
            // Gaps between buttons; the outer ones may lie under the progress bar when rounding
            // makes the fitted keys a pixel or two taller than the room above it.
            blackGaps += (c + 1 == columns.size() || image.pixel(cell.right() + 1, cell.center().y()) == kBlack)
                && (r + 1 == rows.size() || image.pixel(cell.center().x(), cell.bottom() + 1) == kBlack);
            QRect ink;
            bool black = false, hasWanted = false;
            for (int y = cell.top() + 1; y < cell.bottom(); ++y)
                for (int x = cell.left() + 1; x < cell.right(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    if (pixel != kWhite)
                        ink |= QRect(x, y, 1, 1);
                    black = black || qGray(pixel) < 80; // thin strokes may have no pure black pixel
                    hasWanted = hasWanted || (argc > 2 && pixel == wanted);
                }
            if (hasWanted)
                coloured << QStringLiteral("%1,%2").arg(c).arg(r);
            // Centred across; up and down the ink stays in the middle half (a full stop sits
            // on the baseline, an apostrophe near the top of the line).
            if (black && ink.isValid() && qAbs(ink.center().x() - cell.center().x()) <= 3
                && ink.top() >= cell.top() + cell.height() / 4 && ink.bottom() <= cell.bottom() - cell.height() / 4)
                ++centred;
            else if (getenv("PROBE_VERBOSE"))
                std::printf("not centred: %d,%d\n", int(c), int(r));
        }
    std::printf("columns=%d rows=%d white-borders=%d black-gaps=%d centred-black-labels=%d\n", int(columns.size()),
                int(rows.size()), whiteBorders, blackGaps, centred);
    if (!columns.empty() && !rows.empty())
        std::printf("keys-right=%d keys-bottom=%d top=%d\n", columns.back().second + 1, rows.back().second + 1, top);
    if (argc > 2)
        std::printf("cells-with-colour=%s\n", qPrintable(coloured.join(QLatin1Char(' '))));
    return 0;
}
