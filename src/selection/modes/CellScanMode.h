#pragma once
#include "ScanningMode.h"

// Modes 1 and 1B: groups (rows, or columns) are offered one after the other; a selection takes
// the offered group, whose cells are then offered; a second selection carries out the cell.
class CellScanMode : public ScanningMode
{
public:
    enum class Groups { Rows, Columns };
    CellScanMode(SelectionContext &context, Groups groups)
        : ScanningMode(context)
        , m_groups(groups)
    {}

    SteppingTimers::FirstStep firstStep() const override;
    int scanStage() const override { return m_stage; }
    void stepAcross() override;
    void stepDown() override;
    void keyUp(int key, bool selectKey, quint32 held) override;
    KeyState presentedState(int col, int row, KeyState storedState) const override;

private:
    // Steps along the groups (stage 0) or along the cells of the chosen group (stage 1).
    void stepGroup();
    void stepCell();

    Groups m_groups;
    int m_stage = 0;
};
