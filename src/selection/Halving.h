#pragma once
#include <array>

// The halving scan: the keyboard is offered in two halves, alternating; choosing a half goes
// one level deeper into it, rejecting goes back up, and a single cell is carried out.
class Halving
{
public:
    struct Rect {
        int c0 = 0, r0 = 0, c1 = -1, r1 = -1; // first and last column and row, inclusive
        bool contains(int c, int r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
        bool isSingleCell() const { return c0 == c1 && r0 == r1; }
        bool operator==(const Rect &) const = default;
    };
    static constexpr int kStackSize = 501;

    // Starts at level 0 with the whole grid offered.
    void init(int colCount, int rowCount);
    // One alternation tick: toggles the stage and offers the matching half of the current level.
    void alternate();

    enum class Outcome { Nothing, Deeper, Up, Carry };
    // A finished press on the halving scan; Carry leaves the chosen cell in carriedCell().
    Outcome select();
    Outcome reject();

    const Rect &CurrentHalf() const { return m_current; }
    int HalfLevel() const { return m_level; }
    int ScanStage() const { return m_stage; }
    void setScanStage(int stage) { m_stage = stage; }
    const Rect &carriedCell() const { return m_carried; }

private:
    std::array<Rect, kStackSize> HalfStack{};
    int m_level = 0;
    int m_stage = 0;
    Rect m_current;
    Rect m_carried;
};
