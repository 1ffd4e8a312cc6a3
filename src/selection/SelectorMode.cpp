/*
 * Keeps the one table that ties each selection mode to its setting code, menu caption,
 * mouse-selection flag and factory. The lookups by mode and by code scan it from the front, so the
 * first match wins and a later entry with the same mode or code is not reached by them.
 * Registration appends to the same table, which keeps the built-in modes ahead of added ones.
 */
#include "SelectorMode.h"

#include "modes/CellScanMode.h"
#include "modes/ClockMode.h"
#include "modes/ClickMode.h"
#include "modes/GazeMode.h"
#include "modes/HalvingMode.h"
#include "modes/HoldMode.h"
#include "modes/ListScanMode.h"

namespace {
// Each instantiation is a plain function, so its address fits the create pointer of an entry. The
// variant values become extra constructor arguments: make<HoldMode, HoldMode::Wrap::Shifted>
// builds HoldMode(context, Wrap::Shifted), while make<ClickMode> passes the context alone.
template<typename Mode, auto... variant> std::unique_ptr<SelectionMode> make(SelectionContext &context)
{
    return std::make_unique<Mode>(context, variant...);
}

std::vector<SelectorModeEntry> &table()
{
    using Cells = CellScanMode::Groups;
    using List = ListScanMode::Order;
    // Built on the first call, so a registration made during static initialisation elsewhere still
    // finds the built-in rows in place.
    static std::vector<SelectorModeEntry> modes{
        {SelectorMode::Click, "0", "Mode 0  - (Manual Click)", true, make<ClickMode>},
        {SelectorMode::HoldStraight, "0A", "Mode 0A - (Manual Hold Straight)", true,
         make<HoldMode, HoldMode::Wrap::Straight>},
        {SelectorMode::HoldShifted, "0B", "Mode 0B - (Manual Hold Shifted)", true,
         make<HoldMode, HoldMode::Wrap::Shifted>},
        {SelectorMode::RowCellScan, "1", "Mode 1  - (Scanning Row/Cell)", false, make<CellScanMode, Cells::Rows>},
        {SelectorMode::ColumnCellScan, "1B", "Mode 1B - (Scanning Column/Cell)", false,
         make<CellScanMode, Cells::Columns>},
        {SelectorMode::ListScanAcross, "2", "Mode 2  - (Scanning List Horizontal)", false,
         make<ListScanMode, List::Across>},
        {SelectorMode::ListScanDown, "2B", "Mode 2B - (Scanning List Vertical)", false, make<ListScanMode, List::Down>},
        {SelectorMode::Halving, "3", "Mode 3  - (Select Half)", false, make<HalvingMode>},
        {SelectorMode::GazeArrows, "4", "Mode 4  - (Gaze Arrows)", false, make<GazeMode, GazeMode::Source::Arrows>},
        {SelectorMode::GazeMouse, "5", "Mode 5  - (Gaze Mouse)", true, make<GazeMode, GazeMode::Source::Pointer>},
        {SelectorMode::Clock, "6", "Mode 6  - (Clock)", false, make<ClockMode>},
    };
    return modes;
}
} // namespace

const std::vector<SelectorModeEntry> &selectorModes()
{
    return table();
}

void registerSelectorMode(const SelectorModeEntry &entry)
{
    // Growing the vector can move its entries: a reference or pointer from the lookups holds only
    // until the next registration.
    table().push_back(entry);
}

const SelectorModeEntry &selectorModeEntry(SelectorMode mode)
{
    for (const SelectorModeEntry &entry : selectorModes())
        if (entry.mode == mode)
            return entry;
    // The table starts filled and is only appended to, so front() exists and is the Click entry.
    return selectorModes().front();
}

const SelectorModeEntry *selectorModeByCode(const QString &code)
{
    for (const SelectorModeEntry &entry : selectorModes())
        if (code == QLatin1String(entry.code))
            return &entry;
    return nullptr;
}
