#pragma once
#include <QRect>
#include <QString>

// Where the parts of the progress bar go for one drawing: the filled part, the label text and
// the label positions in both panels. Pure arithmetic, so it is tested without a display.
struct ProgressLayout {
    bool valid = false; // false for an unknown direction: the bar keeps its previous layout
    QRect filled;       // in container coordinates; may extend beyond it (clipped on screen)
    QString label;
    QPoint label1; // trackLabel in track (= container) coordinates
    QPoint label2; // fillLabel in fill coordinates: the same place on the screen

    // total and value in ms; labelType 0, ±1, ±2; textHeight of the label font.
    static ProgressLayout compute(int width, int height, int total, int value, int direction, int labelType,
                                  int textHeight, QChar decimalPoint);

    // The remaining share in per cent, one decimal, halves to even, shortest form.
    static QString percentText(int position, int maximum, QChar decimalPoint);
};

// Rounds to the nearest integer with halves to the even neighbour.
int roundHalfEven(double value);
