#pragma once
#include "SelectionMode.h"

#include "selection/Halving.h"

// Mode 3: the keyboard is offered in two halves, alternating; a selection goes into the offered
// half, a rejection back up, and a single cell is carried out.
class HalvingMode : public SelectionMode
{
public:
    using SelectionMode::SelectionMode;

    void activate() override;
    bool stepsWithTimers() const override { return true; }
    int scanStage() const override { return m_halving.ScanStage(); }
    void stepAcross() override;
    void keyUp(int key, bool selectKey, quint32 held) override;
    KeyState presentedState(int col, int row, KeyState storedState) const override;

    const Halving &halving() const { return m_halving; }

private:
    Halving m_halving;
};
