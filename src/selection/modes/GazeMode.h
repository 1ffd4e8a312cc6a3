#pragma once
#include "SelectionMode.h"

#include "keyboard/KeyboardModel.h"
#include "selection/FixationDetector.h"
#include "selection/OneEuroFilter.h"

#include <QHash>
#include <QPoint>

// Modes 4 and 5: a gaze point moved by the direction keys (gaze arrows) or taken from the
// pointer that a head or eye tracker moves (gaze mouse); the cell under it is carried out when
// the gaze rests on it for the selection time, and again after every further selection time.
// Looking away from the keys, or a menu or dialog of the program's being open, holds the dwell.
// The dwell of each key may follow the language model, the pointer passes a steadying filter,
// and a gaze that leaves a key and comes back within the grace time finds its dwell kept.
class GazeMode : public SelectionMode
{
public:
    enum class Source { Arrows, Pointer };
    GazeMode(SelectionContext &context, Source source)
        : SelectionMode(context)
        , m_source(source)
    {}

    void activate() override;
    void keyDown(int key) override;
    // Releasing a selection key ends the dwell, so the gazed key is carried out at the next
    // tick; gaze arrows keep the dwell over the release of any other key.
    void keyUp(int key, bool selectKey, quint32 held) override;
    bool keepsPressOnRelease() const override { return m_source == Source::Arrows; }
    bool keepsPressWhenLost() const override { return true; }
    bool ownsTick() const override { return true; }
    void tick() override;
    bool needsTicks() const override { return true; }
    bool pointerMove(int x, int y) override;
    bool showsGazeMarker() const override { return true; }
    bool steersWithDirectionKeys() const override { return m_source == Source::Arrows; }
    // The gazed key shows its dwell filling, where the user looks.
    CellOverlay overlay(int col, int row) const override;

private:
    void setGazedState(KeyState state);
    // Maps the gaze point to the current cell; arriving on another cell starts the dwell.
    void followGaze();
    void samplePointer();
    // The gaze left the keys: no current cell, and a return starts a fresh dwell.
    void lookAway();

    // The dwell shown on the gazed key, in whole steps.
    int dwellShown() const;
    // A fresh dwell on the current cell, with the time its key needs; a repeat of the key just
    // carried out needs at least the selection time.
    void startDwell(bool repeat = false);
    // The gaze leaves the current cell: its dwell is kept for the grace time.
    void leaveCell();
    // The gaze arrives on the current cell: back within the grace time the dwell goes on where
    // it stopped, otherwise it starts afresh.
    void enterCell();
    int dwellOfCurrentKey();
    // The language model's probability of a key after the text so far (below 0: unknown).
    double keyProbability(int key);
    // Whether the language model knows this keyboard's keys after the text so far.
    bool modelKnowsKeys();
    void refreshProbabilities();

    Source m_source;
    int m_dwellPainted = -1;
    // The dwell the gazed key needs, in milliseconds.
    int m_dwellMs = 0;
    OneEuroFilter m_filter;
    FixationDetector m_fixation;
    // Where the gaze point was when a key was chosen, and the cell it meant then.
    struct HeldCell {
        bool held = false;
        QPoint point;
        QPoint cell;
    } m_heldAfterChoice;
    QHash<int, double> m_probabilities;
    int m_knownKeys = -1;
    bool m_probabilitiesValid = false;
    quint32 m_probabilitiesAt = 0;
    // The dwell of the cell the gaze left last.
    struct LeftDwell {
        bool kept = false;
        QPoint cell;
        quint32 start = 0;
        quint32 leftAt = 0;
        int dwellMs = 0;
    } m_left;
};
