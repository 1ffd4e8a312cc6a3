#pragma once
#include "CellOverlay.h"
#include "KeyboardModel.h"

#include <QImage>
#include <QList>
#include <QString>

#include <array>

class QPainter;
class SettingsStore;

// The keyboard's looks and pictures: the blank picture a rebuild shows until its cells are drawn
// on it (CellPainter), the four whole-keyboard pictures of the key states the export writes, and
// the overlays drawn over a cell.
class KeyboardRenderer
{
public:
    // The look of one key state (settings 57 + 6k and the five lines after it).
    struct KeyLook {
        QString fontName = QStringLiteral("Arial");
        int fontSize = 16; // points
        qint64 textColor = 0;
        qint64 surfaceColor = 0xFFFFFF;
        qint64 borderColor = 0xFFFFFF;
        qint64 backgroundColor = 0;
    };
    struct Looks {
        std::array<KeyLook, 4> states;
        int TextPosition = 5; // 1..9, 0 or less: no labels
        int IconPosition = 5; // 1..9, 0 or less: no icons
        int iconScale = 100;  // percent
        qint64 keyColor = 0;  // icon pixels of this colour take the surface colour
    };
    static Looks looksFromSettings(SettingsStore &settings);

    // Pictures are drawn at 96 dots per inch, so point sizes give the same pixels everywhere.
    static constexpr int kDotsPerMeter = 3780;

    // The visible picture as a rebuild leaves it: the picture size, all in the background
    // colour of state 0.
    static QImage blankPicture(const KeyboardModel &model, const Looks &looks);

    // The four state pictures, each the whole keyboard in one key state: drawn on demand (the
    // export), cell by cell as CellPainter draws cells on the visible picture. Cells must already
    // carry their keys (KeyboardBuilder). heldIcons: how many icons the icon scale made larger
    // than the picture, drawn as large as it instead.
    static std::array<QImage, 4> buildStateImages(const KeyboardModel &model, const Looks &looks,
                                                  int *heldIcons = nullptr);

    // Draws an overlay over a cell with a painter on the visible picture, in the given colour: a
    // dwell as a ring filling clockwise from noon, a clock hand from the centre, an emphasis as a
    // frame. The painter's state is left as it was.
    static void drawOverlay(QPainter &painter, const QRect &cell, const CellOverlay &overlay, const QColor &colour);
    // The colour overlays are drawn in over a surface: the first candidate that stands out from
    // it (a white clock on a white key is never seen), else black or white, whichever is farther.
    static QColor overlayColour(qint64 surfaceColor, const QList<QColor> &candidates);

    static QFont stateFont(const KeyLook &look);
};
