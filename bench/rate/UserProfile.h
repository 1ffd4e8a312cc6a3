#pragma once
#include <QString>

#include <array>

// The fixed timing of a simulated user, so that every mode and every change is measured
// against the same people. Times in milliseconds, distances in keyboard-picture pixels.
struct UserProfile {
    const char *name;
    double reactionMs;       // from a step's start to the press aimed at it
    double pressNoiseMs;     // Gaussian spread of the press start
    double strayProbability; // an involuntary tap per intended press
    double holdMarginMs;     // held this long past the selection time
    double listLookMs;       // one look at the suggestion list
    double gazeMoveMs;       // move and settle of a look or a pointer move
    double gazeErrorPx;      // tracker (or aiming) error per axis, drawn per fixation
};

inline const std::array<UserProfile, 3> &userProfiles()
{
    static const std::array<UserProfile, 3> users = {{
        {"novice", 600, 150, 0.05, 300, 800, 600, 30},
        {"practiced", 350, 80, 0.02, 150, 500, 400, 20},
        {"expert", 250, 50, 0.01, 100, 350, 300, 12},
    }};
    return users;
}

inline const UserProfile *userProfile(const QString &name)
{
    for (const UserProfile &user : userProfiles())
        if (name == QLatin1String(user.name))
            return &user;
    return nullptr;
}

// Shared by every user: an involuntary tap lasts this long and falls this far ahead at most;
// the tracked gaze trembles by this much per tracker sample.
constexpr double kStrayTapMs = 150;
constexpr double kStrayWindowMs = 3000;
constexpr double kTremorPx = 3;
constexpr int kTrackerSampleMs = 33;
// A held direction key repeats as an X server does by default.
constexpr int kAutoRepeatDelayMs = 660;
constexpr int kAutoRepeatIntervalMs = 40;
