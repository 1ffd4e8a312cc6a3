#pragma once
#include "KeyboardKnowledge.h"
#include "TypingGoal.h"
#include "UserProfile.h"

#include "selection/Halving.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

class FakeClock;
class KeyboardSession;

// How one typing run went.
struct TypingOutcome {
    bool reached = false;
    QString failure; // why the target was not reached
    qint64 elapsedMs = 0;
    int selections = 0; // keys carried out
    int presses = 0;    // switch and direction-key presses and clicks, stray ones included
    int strayPresses = 0;
    int errorsMade = 0;
    int errorsLeft = 0;
    int caretRepairs = 0; // a mistaken key moved the caret away from the end of the text
};

// A person typing a text through a keyboard session: it sees what the engine presents (the
// offered row, column, key or half, the gazed cell, the suggestion list), plans the fastest
// way to its next key and acts on the switch keys, the direction keys, the pointer or its gaze
// with the timing and the errors of its profile. The session's engine does the rest; the
// clock moves from one engine deadline or user action to the next.
class SimulatedUser
{
public:
    struct Setup {
        KeyboardSession &session;
        FakeClock &clock;
        const KeyboardKnowledge &knowledge;
        const UserProfile &profile;
        bool useSuggestions = false;
        quint64 seed = 1;
    };

    explicit SimulatedUser(Setup setup);

    // Types target (normalised to the keyboard) from an empty text; gives up after limitMs.
    TypingOutcome type(const QString &target, qint64 limitMs);

private:
    enum class Way { Pointer, Keys, Stepping, GazeArrows, GazeMouse, Clock };
    enum class Decision { Wait, Press, Reject };

    qint64 now() const;
    void at(qint64 time, std::function<void()> action);
    void observe();
    void keyCarriedOut(int key);

    void planStepping();
    Decision steppingDecision(QPoint goal) const;
    // The scan stage as the keyboard shows it: rows or keys, the first or the second half.
    int shownStage() const;
    void planKeys();
    void planPointer();
    void planGazeMouse();
    void planGazeArrows();
    // Clock mode: a tap when the hand of the target's clock passes noon.
    void planClock();
    // The halving on show (an empty one outside the halving mode).
    const Halving &halving() const;
    void holdArrow(int key, int steps);

    // An intended press of a key held for holdMs, starting at time.
    void press(qint64 time, int key, qint64 holdMs);
    void startPress(int key, qint64 holdMs);
    void keyDown(int key);
    void keyUp(int key);
    void maybeStray(qint64 from);
    void click(qint64 time, qint64 holdMs, bool stray);
    void fixate(QPointF to, int key);
    void sampleGaze();
    QPointF cellCentre(QPoint cell) const;
    // Milliseconds from a seen event to the press aimed at it: reaction plus noise, at least 50.
    qint64 aimDelay();
    double gauss(double sigma);

    KeyboardSession &m_session;
    FakeClock &m_clock;
    const KeyboardKnowledge &m_knowledge;
    const UserProfile &m_profile;
    bool m_useSuggestions;
    std::mt19937_64 m_random;
    Way m_way = Way::Stepping;

    std::map<std::pair<qint64, quint64>, std::function<void()>> m_events;
    quint64 m_eventCount = 0;
    std::optional<TypingGoal> m_goal;
    TypingOutcome m_outcome;
    bool m_done = false;
    bool m_carried = false;
    int m_lastCarried = -1;
    qint64 m_busyUntil = 0;
    bool m_wakeAtBusyEnd = false;

    int m_selectKey = 32;
    std::array<int, 4> m_arrows{38, 39, 40, 37}; // up, right, down, left
    bool m_intendedActive = false;               // an intended press is planned or held
    qint64 m_strayUpAt = -1;                     // while a stray tap holds the switch
    qint64 m_downAt = 0;                         // when the switch last went down
    bool m_switchHeld = false;

    // Stepping: when the offer on show began, and the halving levels the user has chosen.
    std::array<int, 6> m_offer{};
    qint64 m_offerSince = 0;
    // Whether the offer on show began with a step (it lasts a whole period) or with the user's
    // own release, which some modes follow with a fresh scan and others with the running one.
    bool m_offerFresh = true;
    bool m_engineRanLast = false;
    qint64 m_lastStepAt = 0;
    int m_stageBeforeRelease = 0;
    bool m_releaseRestarted = false;
    std::vector<Halving::Rect> m_levels;
    Halving::Rect m_halfAtPress;

    // Pointer and gaze: where the look goes, from where, and when it arrives.
    QPointF m_from, m_to, m_pointer;
    qint64 m_moveStart = 0, m_arrival = 0;
    int m_fixatedKey = -1;
    bool m_moving = false;
    Halving m_noHalving;
};
