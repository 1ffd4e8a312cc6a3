#pragma once
#include "UserProfile.h"

#include <QJsonObject>
#include <QString>

// One measurement: a text typed through the real keyboard by a simulated user.
struct RateRequest {
    QString keyFile;
    QString profileFile; // empty: the built-in settings
    QString modeCode;    // the menu's code: 0, 0A, 0B, 1, 1B, 2, 2B, 3, 4, 5
    const UserProfile *user = nullptr;
    bool tuned = false;
    bool suggestions = false;
    QString text;  // as read from the file
    int chars = 0; // 0: the whole text
    quint64 seed = 1;
    QString dataFolder; // where relative vocabulary names are found
    // The gaze modes' help (dwell per key, steadying filter, grace time): "on" (the built-in
    // settings), "off", or empty for what the profile says.
    QString gazeAssist;
};

// The timing a run used: the profile's, or the tuned values.
struct RateTiming {
    int stepMs = 0;
    int selectionMs = 0; // also the dwell of the gaze modes
    int rejectionMs = 0;
};

struct RateResult {
    bool reached = false;
    QString failure;
    int characters = 0;
    int skipped = 0;
    double seconds = 0;
    int selections = 0;
    int presses = 0;
    int strayPresses = 0;
    int errorsMade = 0;
    int errorsLeft = 0;
    int caretRepairs = 0; // a mistaken key moved the caret, put back by the user
    RateTiming timing;

    double wpm() const { return seconds > 0 ? characters / 5.0 / (seconds / 60.0) : 0; }
    double secondsPerChar() const { return characters > 0 ? seconds / characters : 0; }
    double selectionsPerChar() const { return characters > 0 ? double(selections) / characters : 0; }
    double pressesPerChar() const { return characters > 0 ? double(presses) / characters : 0; }
    // Keystroke savings against one selection per character.
    double ksr() const { return characters > 0 ? 1.0 - double(selections) / characters : 0; }
};

// Types the request's text; with tuned timing it first searches the step and selection (dwell)
// times for this user on a separate stretch of draws.
RateResult measureRate(const RateRequest &request);
// Types with the given timing (stepMs or selectionMs 0: the profile's value); gives up after
// limitMs of simulated time (0: two minutes a character, at least ten minutes).
RateResult typeWithTiming(const RateRequest &request, const RateTiming &timing, qint64 limitMs = 0);

QJsonObject rateJson(const RateRequest &request, const RateResult &result);
QString rateTableHeader();
QString rateTableRow(const RateRequest &request, const RateResult &result);
