#include "Halving.h"

#include <cstddef>

using std::size_t;

void Halving::init(int colCount, int rowCount)
{
    m_level = 0;
    m_stage = 0;
    HalfStack[0] = {0, 0, colCount - 1, rowCount - 1};
    m_current = HalfStack[0];
}

void Halving::alternate()
{
    m_stage = m_stage == 0 ? 1 : 0;
    Rect half = HalfStack[size_t(m_level)];
    // A single cell cannot be halved: it is offered whole in both phases.
    if (half.isSingleCell()) {
        m_current = half;
        return;
    }
    const int dc = half.c1 - half.c0;
    const int dr = half.r1 - half.r0;
    if (dc < dr) {
        if (m_stage == 0)
            half.r1 -= (dr + 1) / 2;
        else
            half.r0 += (dr + 2) / 2;
    } else {
        if (m_stage == 0)
            half.c1 -= (dc + 1) / 2;
        else
            half.c0 += (dc + 2) / 2;
    }
    m_current = half;
}

Halving::Outcome Halving::select()
{
    m_stage = 0;
    if (m_current.isSingleCell()) {
        m_carried = m_current;
        m_level = 0;
        return Outcome::Carry;
    }
    // Each chosen half is at most half its parent, so the stack never fills for a 100 x 100
    // grid; the bound only guards against a damaged state.
    if (m_level + 1 >= kStackSize || m_current.c0 > m_current.c1 || m_current.r0 > m_current.r1)
        return Outcome::Nothing;
    ++m_level;
    HalfStack[size_t(m_level)] = m_current;
    return Outcome::Deeper;
}

Halving::Outcome Halving::reject()
{
    if (m_level > 0)
        --m_level;
    m_stage = 0;
    return Outcome::Up;
}
