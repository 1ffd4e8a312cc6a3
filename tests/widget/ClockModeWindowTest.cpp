// The clock mode through the real program: the clocks on the keys, what repaints while the hands
// turn, and the learned press timing kept from one run to the next.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "app/SelectionController.h"
#include "fakes/OfflinePlatform.h"
#include "keyboard/KeyboardView.h"
#include "selection/SelectionEngine.h"
#include "selection/SelectorMode.h"

#include "KeyboardPrinters.h"
#include "TemporaryWorkFolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The clocks are drawn in the progress bar's select colours: by default the filled one (setting
// 140) is white like the keys, so the unfilled one (setting 139), blue.
const QColor kClockColour(0, 0, 0xFF);

struct ClockModeWindowTest : ::testing::Test {
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;

    void start(const QStringList &arguments = {})
    {
        app.reset(); // one program at a time, as on the desktop
        app = std::make_unique<Application>(arguments, dir.filePath("clavimo"), dir.path(), platform.services());
    }
    void TearDown() override { app.reset(); }
    KeyboardModel &model() { return app->model(); }
    QImage picture() { return app->keyboardWindow().keyboardView()->picture(); }
    PressTimingDensity &density() { return app->selection().engine().pressDensity(); }
    QString log() { return dir.readText("clavimo.log"); }
    static bool waitFor(const std::function<bool()> &condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }
    // The cells with a key: each has a clock in mode 6.
    QList<QRect> keyCells()
    {
        QList<QRect> cells;
        for (int row = 0; row < model().RowCount; ++row)
            for (int col = 0; col < model().ColCount; ++col)
                if (model().cell(col, row).KeyIndex >= 0)
                    cells << model().Geometry.CellRect(col, row);
        return cells;
    }
    // A quarter of a cell, kept clear of the border band where an emphasis frame is drawn.
    static QRect quarter(const QRect &cell, bool top, bool right)
    {
        const int inset = std::min(cell.width(), cell.height()) / 8;
        const QRect inner = cell.adjusted(inset, inset, -inset, -inset);
        const QPoint centre = cell.center();
        return QRect(QPoint(right ? centre.x() : inner.left(), top ? inner.top() : centre.y()),
                     QPoint(right ? inner.right() : centre.x(), top ? centre.y() : inner.bottom()));
    }
    bool hasClockColour(const QRect &area) { return hasClockColour(picture(), area); }
    static bool hasClockColour(const QImage &shown, const QRect &area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shown.pixelColor(x, y) == kClockColour)
                    return true;
        return false;
    }
    static void teachLatePresses(PressTimingDensity &density)
    {
        for (double offset : {0.15, 0.2, 0.18, 0.22, 0.17, 0.19, 0.16, 0.21, 0.18, 0.2})
            density.learn(offset);
    }
};

TEST_F(ClockModeWindowTest, EveryKeyShowsItsClockAndOnlyTheKeysRepaintWhileTheHandsTurn)
{
    start();
    app->menu().modeAction(SelectorMode::Clock)->trigger();
    app->keyboardWindow().show();
    const QList<QRect> cells = keyCells();
    ASSERT_EQ(cells.size(), 70);
    const auto everyKeyHasAClock = [&] {
        const QImage shown = picture();
        for (const QRect &cell : cells)
            if (!hasClockColour(shown, quarter(cell, true, true)))
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor(everyKeyHasAClock)) << "a key without its clock";
    const QImage shown = picture();
    for (const QRect &cell : cells)
        EXPECT_FALSE(hasClockColour(shown, quarter(cell, false, false))) << "the clock belongs in the top right corner";

    // Between frames the hands move, and not one pixel outside the key cells changes.
    const QImage first = picture().copy();
    QImage outsideTheCells(first.size(), QImage::Format_Mono);
    outsideTheCells.fill(1);
    for (const QRect &cell : cells)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                outsideTheCells.setPixel(x, y, 0);
    QImage last = first;
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(waitFor([&] { return picture() != last; })) << "the hands stopped at frame " << frame;
        last = picture().copy();
        ASSERT_EQ(last.size(), first.size());
        int changedOutside = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                changedOutside += outsideTheCells.pixelIndex(x, y) == 1 && last.pixel(x, y) != first.pixel(x, y);
        EXPECT_EQ(changedOutside, 0) << "frame " << frame;
    }
    EXPECT_TRUE(everyKeyHasAClock());
}

TEST_F(ClockModeWindowTest, TheTimingLearnedInOneRunIsThereInTheNext)
{
    start({"-profile=Anna.ini"});
    const PressTimingDensity initial;
    teachLatePresses(density());
    const PressTimingDensity learned = density();
    app->keyboardWindow().show();
    app->keyboardWindow().close();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ClockTiming-Anna.txt")));

    start({"-profile=Anna.ini"});
    EXPECT_EQ(density().offsets(), learned.offsets());
    int differentFromInitial = 0;
    for (double offset = -1.6; offset <= 1.6; offset += 0.005) {
        ASSERT_DOUBLE_EQ(density().at(offset), learned.at(offset)) << offset;
        differentFromInitial += density().at(offset) != initial.at(offset);
    }
    EXPECT_GT(differentFromInitial, 0);

    // Another profile has its own timing: none learned yet.
    start({"-profile=Ben.ini"});
    EXPECT_TRUE(density().offsets().isEmpty());
}

TEST_F(ClockModeWindowTest, ADamagedTimingFileIsLoggedAndTheTimingStartsAfresh)
{
    writeAll(dir.filePath("ClockTiming-clavimo.txt"), "clavimo press timing 1\n0.2\n\x01\x02\x03\n");
    start();
    EXPECT_TRUE(density().offsets().isEmpty());
    EXPECT_TRUE(log().contains(" is damaged and was ignored\r\n")) << log().toStdString();
    EXPECT_TRUE(log().contains("Clock timing file " + dir.filePath("ClockTiming-clavimo.txt")));
    // The program runs on in the clock mode.
    app->menu().modeAction(SelectorMode::Clock)->trigger();
    EXPECT_EQ(app->selection().engine().mode(), SelectorMode::Clock);
}

} // namespace
