#pragma once
#include <QWidget>

class QLabel;

// The progress-bar container (Panel1): the unfilled bar pan1 with its label StaticText1 and the
// filled part pan2 over it with StaticText2 at the same place on the screen, so the label reads
// as one text whose background changes where the filled part ends.
class TProgressPanel : public QWidget
{
public:
    explicit TProgressPanel(QWidget *parent = nullptr);

    // Lays the bar out for one phase: total and value in ms, direction 0-3, label type 0, ±1, ±2.
    void DrawProgress(int total, int value, int direction, int labelType, QColor filledColour,
                      QColor unfilledColour, QColor fontColour, const QString &fontName, int fontSize);

    // Set once the idle bar is drawn; key, mouse and resize handlers clear it.
    bool IdleBarDrawn = false;

    QWidget *pan1 = nullptr;
    QWidget *pan2 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
