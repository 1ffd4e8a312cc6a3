#pragma once
#include <QPoint>
#include <QSize>

#include <functional>

struct KeyboardModel;

// Which key a gaze point means. A tracked gaze lands off the key the user looks at by the
// tracker's error, most often across the near border of a wide, low key; a likelier neighbour
// may therefore claim a band along its borders ("key-target resizing", Gunawardana, Paek and
// Meek, IUI 2010). The band is never wider than a part of the key, so every key keeps its
// centre, and a key only gives ground to one the language model finds likelier after this text.
class KeyTargetResizing
{
public:
    struct Settings {
        // How far a likely key reaches into a neighbour at most, in percent of the key's height
        // (its width across a vertical border); 0: every key keeps its own area. Chosen with the
        // rate bench: wider bands sent more looks at an unlikely key to its likely neighbour.
        int reachPercent = 20;
    };
    // The probability of a key after the text so far; below 0 for a key the model knows nothing
    // about (it neither claims nor gives ground).
    using KeyProbability = std::function<double(int keyIndex)>;

    // The cell (column, row) the point at (x, y) on the keyboard picture means, given the cell
    // under it (-1 in a coordinate: a gap or off the grid).
    static QPoint cellFor(const KeyboardModel &model, QPoint point, QPoint cellUnder, const KeyProbability &probability,
                          const Settings &settings);
};
