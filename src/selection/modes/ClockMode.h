#pragma once
#include "SelectionMode.h"

#include "selection/ClockInference.h"
#include "selection/ClockSettings.h"
#include "selection/PressTimingDensity.h"

#include <QHash>

// Mode 6: a clock on every key, all hands turning at one period at different phases; the user
// presses when the hand of the wanted key passes noon. Each press adds evidence for every key
// from how far its hand was from noon, weighed by this user's press timing; a key is carried out
// once it is far more probable than every other, so likely keys need one press, unlikely ones
// two or three, and a stray press is outweighed instead of acted on.
class ClockMode : public SelectionMode
{
public:
    explicit ClockMode(SelectionContext &context);

    void activate() override;
    void keyDown(int key) override;
    void keyUp(int key, bool selectKey, quint32 held) override;
    bool ownsTick() const override { return true; }
    void tick() override;
    bool needsTicks() const override { return true; }
    CellOverlay overlay(int col, int row) const override;

    const ClockInference &inference() const { return m_inference; }
    qint64 nowMs() const;

private:
    void pressAt(qint64 ms);
    void restart();
    // The keys of the grid, row by row (empty cells left out).
    QList<int> keysOnShow() const;
    // Learns from the presses of a choice whether the user was ready for the noons of the
    // chosen key that came soon after the leads (after the last choice, after each press).
    void learnReadiness(int target);

    PressTimingDensity &m_density;
    ClockSettings m_settings;
    ClockInference m_inference;
    // Offsets of the presses that made the last choice: learned once the user keeps it.
    QList<double> m_pendingOffsets;
    qint64 m_lastPressMs = 0;
    qint64 m_lastPaintMs = 0;
    qint64 m_downMs = -1;
    // The lead after a choice: long enough for this user to look at the keys (and the words
    // offered) before the likeliest key passes noon.
    double m_readyMs = ClockInference::kLeadMs;
    // The lead after a press that chose nothing: a newcomer gets the one after a choice, and a
    // user who is ready sooner a shorter one.
    double m_pressReadyMs = ClockInference::kLeadMs;
    // The arrangement each press of the choice in progress was aimed at: since when the clocks
    // showed it, and with what lead.
    struct Arrangement {
        qint64 sinceMs = 0;
        int leadMs = 0;
    };
    qint64 m_arrangedMs = 0;
    QList<Arrangement> m_pressArrangements;
    // Whether the keys were dealt by their chances, and when those were last asked for.
    bool m_priorsKnown = false;
    qint64 m_priorsAskedMs = 0;
    // What each key on show is to the learned shares of keys the model cannot weigh.
    QHash<int, KeyUseShares::Kind> m_kindOfKey;
};
