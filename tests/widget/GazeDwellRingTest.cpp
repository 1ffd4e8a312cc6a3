// The dwell shown on the gazed key through the real program: a ring that grows on that key, with
// nothing else on the keyboard picture changing, and gone once the gaze has left the key.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "app/SelectionController.h"
#include "fakes/OfflinePlatform.h"
#include "keyboard/KeyboardView.h"
#include "selection/SelectionEngine.h"
#include "selection/SelectorMode.h"

#include "TemporaryWorkFolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct GazeDwellRingTest : ::testing::Test {
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;

    void SetUp() override
    {
        app = std::make_unique<Application>(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());
    }
    void TearDown() override { app.reset(); }
    KeyboardModel &model() { return app->model(); }
    SelectionEngine &engine() { return app->selection().engine(); }
    QImage picture() { return app->keyboardWindow().keyboardView()->picture(); }
    static bool waitFor(const std::function<bool()> &condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }
    // Pixels of the picture that differ from before, inside and outside an area.
    static std::pair<int, int> changedPixels(const QImage &before, const QImage &after, const QRect &area)
    {
        int inside = 0, outside = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    ++(area.contains(x, y) ? inside : outside);
        return {inside, outside};
    }
};

TEST_F(GazeDwellRingTest, TheRingGrowsOnTheGazedKeyAndOnlyThatKeyRepaints)
{
    app->keyboardWindow().show();
    ASSERT_TRUE(waitFor([&] { return !picture().isNull() && model().KeyboardReady; }));
    const QRect gazed = model().Geometry.CellRect(4, 3);
    const QRect next = model().Geometry.CellRect(5, 3);
    // The key as it looks when nobody gazes at it: mode 0 marks only its current key, the first.
    app->menu().modeAction(SelectorMode::Click)->trigger();
    app->keyboardWindow().RepaintKeyboard(true);
    QApplication::processEvents();
    const QImage normalLook = picture().copy(gazed);
    engine().setGazePoint(gazed.center().x(), gazed.center().y());
    const QImage beforeGaze = picture().copy();
    app->menu().modeAction(SelectorMode::GazeArrows)->trigger();
    ASSERT_EQ(QPoint(model().CurCol, model().CurRow), QPoint(4, 3));
    // The first picture of the mode: the key gazed (and mode 0's first key no longer marked).
    ASSERT_TRUE(waitFor([&] { return picture() != beforeGaze; }));
    const QImage start = picture().copy();

    // The ring grows in twentieths of the dwell (2 s: no language model here): each frame inks
    // more of the key, and not one pixel outside it changes.
    int inkBefore = 0;
    for (int frame = 0; frame < 4; ++frame) {
        QImage last = picture().copy();
        ASSERT_TRUE(waitFor([&] { return picture() != last; })) << "the ring stopped at frame " << frame;
        const auto [inside, outside] = changedPixels(start, picture(), gazed);
        EXPECT_GT(inside, inkBefore) << "frame " << frame;
        EXPECT_EQ(outside, 0) << "frame " << frame;
        inkBefore = inside;
        ASSERT_LT(engine().overlay(4, 3).dwellPermille, 1000) << "the key was typed before four frames";
    }

    // The gaze moves on to the next key: the ring leaves the first key with it.
    engine().setGazePoint(next.center().x(), next.center().y());
    engine().keyDown(39); // a step to the right, from the middle of the next key
    engine().keyUp(39);
    ASSERT_EQ(QPoint(model().CurCol, model().CurRow), QPoint(5, 3));
    ASSERT_TRUE(waitFor([&] { return engine().overlay(4, 3).dwellPermille < 0; }));
    EXPECT_TRUE(waitFor([&] { return picture().copy(gazed) == normalLook; })) << "the ring stayed behind";
}

} // namespace
