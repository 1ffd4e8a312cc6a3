/*
 * Reads the system's time of day and a steady timer through Qt.
 */
#include "Clock.h"

#include <QDateTime>
#include <QElapsedTimer>

quint32 SystemClock::NowMs() const
{
    return quint32(QTime::currentTime().msecsSinceStartOfDay());
}

qint64 SystemClock::monotonicMs() const
{
    // Started by the first call and shared by all instances, so only differences between readings
    // matter.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
