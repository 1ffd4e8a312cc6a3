// Watches the clock face the clock selection mode draws in one key, as a user does, and returns
// when its hand passes noon, so that the switch press that follows lands on that key's noon.
// The face is found where the keyboard draws it (the top right corner of the cell); the hand's
// angle is the mean direction of the hand-coloured pixels between its hub and the noon mark,
// read from the window with XGetImage a hundred times a second.
// usage: clock_noon window x y width height period-ms timeout-ms   (the cell, window pixels)
//        clock_noon --read window x y width height                 (prints the hand's angle once)
// Exit 0 at noon (or after the reading), 1 when no hand was seen or the time ran out.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The hands move in steps of this many degrees (ClockMode draws whole steps).
constexpr double kStepDegrees = 6;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0; // a window not (yet) viewable: the reading fails and is tried again
}

struct Face {
    double left, top, side; // the dial, window pixels
    double centreX() const { return left + side / 2; }
    double centreY() const { return top + side / 2; }
};

// The face as KeyboardRenderer::drawOverlay places it in a cell.
Face faceOfCell(int x, int y, int width, int height)
{
    const int side = std::min(width, height);
    const int pen = std::max(2, side / 12);
    const double face = std::max(8.0, side * 0.34);
    return {x + width - pen - face, double(y + pen), face};
}

int colourDistance(unsigned long a, unsigned long b)
{
    return std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF))
        + std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) + std::abs(int(a & 0xFF) - int(b & 0xFF));
}

// The hand's angle, degrees clockwise from noon, or nothing when no hand is drawn there.
std::optional<double> readHand(Display *display, Window window, const Face &face, unsigned long *colourOut)
{
    const int left = int(std::floor(face.left)), top = int(std::floor(face.top));
    const int side = int(std::ceil(face.side)) + 1;
    XImage *image = XGetImage(display, window, left, top, unsigned(side), unsigned(side), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const double cx = face.centreX() - left, cy = face.centreY() - top, radius = face.side / 2;
    // The noon mark hangs from the top of the ring: its colour is the hands' colour.
    const unsigned long colour = XGetPixel(image, int(cx), int(std::lround(radius * 0.2)));
    const unsigned long hub = XGetPixel(image, int(cx), int(cy));
    double sumX = 0, sumY = 0;
    int matched = 0, total = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double r = std::hypot(dx, dy);
            // Past the round cap on the hub, short of the noon mark.
            if (r < radius * 0.3 || r > radius * 0.6)
                continue;
            ++total;
            if (colourDistance(XGetPixel(image, x, y), colour) > 60)
                continue;
            ++matched;
            sumX += dx / r;
            sumY += dy / r;
        }
    XDestroyImage(image);
    if (colourOut)
        *colourOut = colour;
    // A hand covers the hub and a small part of the ring around it; a face-less cell is all
    // one colour.
    if (colourDistance(hub, colour) > 60 || matched < 4 || matched > total / 3)
        return std::nullopt;
    const double degrees = std::atan2(sumX, -sumY) * 180.0 / M_PI;
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace

int main(int argc, char **argv)
{
    const bool readOnce = argc > 1 && std::strcmp(argv[1], "--read") == 0;
    char **args = argv + (readOnce ? 2 : 1);
    if (argc - (readOnce ? 2 : 1) != (readOnce ? 5 : 7)) {
        std::fprintf(stderr,
                     "usage: clock_noon window x y width height period-ms timeout-ms\n"
                     "       clock_noon --read window x y width height\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window window = Window(std::strtoul(args[0], nullptr, 0));
    const Face face = faceOfCell(std::atoi(args[1]), std::atoi(args[2]), std::atoi(args[3]), std::atoi(args[4]));

    if (readOnce) {
        unsigned long colour = 0;
        const std::optional<double> angle = readHand(display, window, face, &colour);
        if (!angle) {
            std::printf("no hand\n");
            return 1;
        }
        std::printf("angle=%.1f colour=%06lX\n", *angle, colour);
        return 0;
    }

    const double periodMs = std::atof(args[5]);
    const double timeoutMs = std::atof(args[6]);
    const double stepMs = kStepDegrees / 360.0 * periodMs;
    const Clock::time_point start = Clock::now();
    // The earliest noon the readings allow: a reading shows where the hand was when it was
    // painted, a whole step behind at worst, so each one bounds the noon from above.
    std::optional<double> noonMs;
    int readings = 0, consistent = 0;
    double lastAngle = -1;
    while (msSince(start) < timeoutMs) {
        const double before = msSince(start);
        const std::optional<double> angle = readHand(display, window, face, nullptr);
        const double at = (before + msSince(start)) / 2;
        if (!angle) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        ++readings;
        const double shown = std::fmod(std::round(*angle / kStepDegrees) * kStepDegrees, 360.0);
        lastAngle = shown;
        const double noon = at + (360.0 - shown) / 360.0 * periodMs;
        // A reading far from the bound so far: the faces were dealt out again (after a press),
        // start over from it.
        if (!noonMs || noon < *noonMs - 2 * stepMs || noon > *noonMs + periodMs / 8) {
            noonMs = noon;
            consistent = 1;
        } else {
            noonMs = std::min(*noonMs, noon);
            ++consistent;
        }
        // The hand passed the step it shows half a step ago on average.
        const double expected = *noonMs - stepMs / 2;
        double remaining = expected - msSince(start);
        if (remaining < -periodMs / 20) { // missed (a stalled machine): the next turn
            *noonMs += periodMs;
            continue;
        }
        if (consistent >= 3 && remaining <= 40) {
            if (remaining > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(long(remaining * 1000)));
            std::printf("noon at %.0f ms, %d readings, hand last seen at %.0f degrees\n", msSince(start), readings,
                        lastAngle);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(remaining > 600 ? 100 : 8));
    }
    std::printf("no noon seen in %.0f ms (%d readings, last angle %.0f)\n", timeoutMs, readings, lastAngle);
    return 1;
}
