#pragma once
#include "FixationDetector.h"
#include "KeyDwell.h"
#include "KeyTargetResizing.h"
#include "OneEuroFilter.h"

// What helps the gaze modes (settings 226 to 231): a dwell per key that follows the language
// model (its short dwells only while the gaze rests, and likely keys reaching a little into their
// neighbours, both on with it), a steadying filter on the pointer of the gaze mouse, and a grace
// time in which a gaze that briefly left a key comes back to its dwell.
struct GazeAssistSettings {
    KeyDwell::Settings dwell;
    OneEuroFilter::Parameters filter;
    int graceMs = 150;
    KeyTargetResizing::Settings resizing;
    FixationDetector::Parameters fixation;
};
