// Start-up work that waits for the first picture: it runs once, in the event loop's turn after
// the widget's first paint, and after the longest wait for a widget that never paints.
#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

class CountingWidget : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

bool processUntil(const std::function<bool()> &done, int boundMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(AfterFirstPaint, TheStepRunsOnceJustAfterTheFirstPaint)
{
    CountingWidget widget;
    widget.resize(200, 100);
    int runs = 0;
    int paintsBeforeTheStep = -1;
    new AfterFirstPaint(widget, 60000, [&] {
        ++runs;
        paintsBeforeTheStep = widget.paints;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "ran before the widget was shown";
    widget.show();
    ASSERT_TRUE(processUntil([&] { return runs > 0; }));
    EXPECT_EQ(paintsBeforeTheStep, 1);
    widget.repaint();
    widget.hide();
    widget.show();
    processUntil([&] { return widget.paints >= 3; });
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, AWidgetThatNeverPaintsGetsTheStepAfterTheLongestWait)
{
    CountingWidget widget;
    int runs = 0;
    new AfterFirstPaint(widget, 50, [&] { ++runs; });
    ASSERT_TRUE(processUntil([&] { return runs > 0; }));
    EXPECT_EQ(widget.paints, 0);
    processUntil([] { return false; }, 200);
    EXPECT_EQ(runs, 1);
}

// A widget closed before its first paint takes the step with it: nothing runs on what is gone.
TEST(AfterFirstPaint, AWidgetGoneBeforeItsFirstPaintRunsNothing)
{
    int runs = 0;
    {
        CountingWidget widget;
        new AfterFirstPaint(widget, 50, [&] { ++runs; });
    }
    processUntil([] { return false; }, 200);
    EXPECT_EQ(runs, 0);
}

} // namespace
