#pragma once
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Runs a step once, as soon as a widget's first picture is on screen (the event loop's turn
// after its first paint), or after the longest wait when it does not paint (a start behind
// another window or minimised). For start-up work the first picture must not wait for.
// A child of the widget: it goes with it, and with it the step that has not run.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget &widget, int longestWaitMs, std::function<void()> step);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runSoon();

    QWidget &m_widget;
    std::function<void()> m_step;
    QTimer m_longestWait;
    bool m_due = false;
};
