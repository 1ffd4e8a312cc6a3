#pragma once

class SelectionContext;

// How the direction keys move the current cell in the manual modes.
namespace ManualMoves {
// Each index wraps within its own row or column.
void moveStraight(SelectionContext &context, int key);
// A wrap carries into the other index: the current cell walks the grid in reading order.
void moveShifted(SelectionContext &context, int key);
} // namespace ManualMoves
