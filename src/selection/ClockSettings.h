#pragma once

// The timing of the clock mode (settings 219 to 222).
struct ClockSettings {
    int periodMs = 2000;      // one turn of the hands
    double threshold = 99;    // the winner's posterior over the runner-up's
    int minimumPressMs = 0;   // shorter presses are ignored (0: a press counts at its key-down)
    int idleForgetMs = 10000; // a choice left this long starts afresh
};
