#pragma once
#include "EngineFixture.h"

// The engine fixture in a gaze mode: the pointer over picture pixels, and ticks that report the
// keys carried out. The picture is 1000 x 350: ten columns of 100 and seven rows of 50 pixels.
struct GazeFixture : EngineFixture {
    static constexpr int W = 1000, H = 350;

    // The pointer over a picture pixel (the fake keyboard window shows pixel (0, 0) at
    // (100, 230) on the screen).
    void pointAt(int x, int y) { host.pointer = host.pictureOrigin + QPoint(x, y); }
    void pointAtCell(int col, int row) { pointAt(col * 100 + 50, row * 50 + 25); }
    QPoint gazePoint() const { return {engine.gaze().GazeX, engine.gaze().GazeY}; }
    // Ticks for ms milliseconds; the keys chosen on the way.
    QList<int> run(int ms)
    {
        host.chosenKeys.clear();
        for (int t = 0; t < ms; t += 10)
            tick();
        return host.chosenKeys;
    }
    // The elapsed milliseconds at which keys are carried out within ms.
    QList<int> choiceTimes(int ms)
    {
        QList<int> times;
        for (int t = 10; t <= ms; t += 10) {
            const int before = host.chosenKeys.size();
            tick();
            if (host.chosenKeys.size() > before)
                times << t;
        }
        return times;
    }
};
