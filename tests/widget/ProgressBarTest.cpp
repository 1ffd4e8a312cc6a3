#include "selection/ProgressBar.h"

#include "QtPrinters.h"

#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct ProgressPanel : ::testing::Test {
    ProgressBar panel;
    ProgressPanel()
    {
        QLocale::setDefault(QLocale::c());
        panel.setFixedSize(800, 50);
    }
    void draw(int total, int value, int direction, int labelType)
    {
        panel.DrawProgress(total, value, direction, labelType, Qt::white, Qt::blue, Qt::black, "Arial", 14);
    }
};

TEST_F(ProgressPanel, SelectPhaseShrinksFromTheLeftWithPercentLabel)
{
    draw(2000, 2000, 1, 2); // the start of a press: full
    EXPECT_EQ(panel.fill->geometry(), QRect(0, 0, 800, 50));
    EXPECT_EQ(panel.trackLabel->text(), "100%");
    draw(2000, 1500, 1, 2); // 500 ms later: the right three quarters
    EXPECT_EQ(panel.fill->geometry(), QRect(200, 0, 600, 50));
    EXPECT_EQ(panel.fillLabel->text(), "75%");
    // Both labels sit at the same place on the screen.
    EXPECT_EQ(panel.fillLabel->mapTo(&panel, QPoint(0, 0)), panel.trackLabel->mapTo(&panel, QPoint(0, 0)));
    EXPECT_EQ(panel.track->palette().color(QPalette::Window), QColor(Qt::blue));
    EXPECT_EQ(panel.fill->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(ProgressPanel, BottomAnchoredBarAndMillisecondLabels)
{
    draw(100, 40, 3, -1);
    EXPECT_EQ(panel.fill->geometry(), QRect(0, 30, 800, 20));
    EXPECT_EQ(panel.fillLabel->y(), panel.trackLabel->y() - 30);
    EXPECT_EQ(panel.trackLabel->text(), "Reset in 40 ms");
    draw(2000, 1500, 0, 1);
    EXPECT_EQ(panel.trackLabel->text(), "Select in 1500 ms");
    draw(2000, 9000, 0, 0); // more than the total: full, no label
    EXPECT_EQ(panel.fill->geometry(), QRect(0, 0, 800, 50));
    EXPECT_EQ(panel.trackLabel->text(), "");
    const QRect before = panel.fill->geometry();
    draw(2000, 100, 7, 2); // an unknown direction keeps the last layout
    EXPECT_EQ(panel.fill->geometry(), before);
    draw(0, 0, 0, 2); // an empty phase never divides by zero
    EXPECT_EQ(panel.fill->width(), 0);
}

} // namespace
