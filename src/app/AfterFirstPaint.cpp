#include "AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget &widget, int longestWaitMs, std::function<void()> step)
    : QObject(&widget)
    , m_widget(widget)
    , m_step(std::move(step))
{
    m_widget.installEventFilter(this);
    m_longestWait.setSingleShot(true);
    connect(&m_longestWait, &QTimer::timeout, this, &AfterFirstPaint::runSoon);
    m_longestWait.start(longestWaitMs);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    // The paint is still to come: the step waits for the loop's next turn, after the picture
    // has been handed to the screen.
    if (watched == &m_widget && event->type() == QEvent::Paint)
        runSoon();
    return false;
}

void AfterFirstPaint::runSoon()
{
    if (m_due)
        return;
    m_due = true;
    m_longestWait.stop();
    m_widget.removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        const std::function<void()> step = std::move(m_step);
        deleteLater();
        step();
    });
}
