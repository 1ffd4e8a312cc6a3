#pragma once
#include <QWidget>

class QLabel;

// The progress-bar container (progressBar): the unfilled bar track with its label trackLabel and the
// filled part fill over it with fillLabel at the same place on the screen, so the label reads
// as one text whose background changes where the filled part ends.
class ProgressBar : public QWidget
{
public:
    explicit ProgressBar(QWidget *parent = nullptr);

    // Lays the bar out for one phase: total and value in ms, direction 0-3, label type 0, ±1, ±2.
    void DrawProgress(int total, int value, int direction, int labelType, QColor filledColour, QColor unfilledColour,
                      QColor fontColour, const QString &fontName, int fontSize);

    // Set once the idle bar is drawn; key, mouse and resize handlers clear it.
    bool idleBarDrawn = false;

    QWidget *track = nullptr;
    QWidget *fill = nullptr;
    QLabel *trackLabel = nullptr;
    QLabel *fillLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
