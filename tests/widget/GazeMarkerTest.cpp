// The gaze marker: a crosshair drawn over whatever lies below it, and transparent to the mouse
// so that the keyboard under it is clicked and hovered as if it were not there.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "fakes/OfflinePlatform.h"

#include "actions/OutputWindow.h"
#include "keyboard/KeyboardModel.h"
#include "keyboard/KeyboardView.h"
#include "selection/GazeMarker.h"

#include "KeyboardPrinters.h"

#include "TemporaryWorkFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QColor kUnder(0x30, 0x90, 0x60);

struct MarkerPicture {
    QWidget base;
    GazeMarker *marker = nullptr;

    explicit MarkerPicture(int side)
    {
        base.resize(200, 200);
        base.setAutoFillBackground(true);
        QPalette palette = base.palette();
        palette.setColor(QPalette::Window, kUnder);
        base.setPalette(palette);
        marker = new GazeMarker(&base);
        marker->setGeometry(50, 50, side, side);
    }
    QImage picture() { return base.grab().toImage(); }
};

// Pixel at a distance and angle (degrees, 0 = right, 90 = down) from the marker's centre.
QPoint polar(QPoint centre, double radius, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return centre + QPoint(int(std::floor(radius * std::cos(a))), int(std::floor(radius * std::sin(a))));
}

TEST(GazeMarker, ARingWithACentreDotAndFourArmsOverWhatLiesBelow)
{
    for (int side : {50, 100}) {
        SCOPED_TRACE(side);
        MarkerPicture view(side);
        const QImage picture = view.picture();
        const double s = side / 50.0;
        const QPoint centre(50 + side / 2, 50 + side / 2);
        const QColor stroke = GazeMarker::kStroke;
        EXPECT_EQ(picture.pixelColor(centre), stroke) << "centre dot";
        for (double angle : {45.0, 135.0, 225.0, 315.0})
            EXPECT_EQ(picture.pixelColor(polar(centre, 13.9 * s, angle)), stroke) << "ring at " << angle;
        // The arms, halfway between the ring and the edge.
        EXPECT_EQ(picture.pixelColor(centre.x(), 50 + int(6 * s)), stroke) << "up";
        EXPECT_EQ(picture.pixelColor(centre.x(), 50 + side - int(6 * s) - 1), stroke) << "down";
        EXPECT_EQ(picture.pixelColor(50 + int(6 * s), centre.y()), stroke) << "left";
        EXPECT_EQ(picture.pixelColor(50 + side - int(6 * s) - 1, centre.y()), stroke) << "right";
        // Between the dot and the ring, and between the arms outside the ring, the keyboard
        // shows through.
        EXPECT_EQ(picture.pixelColor(polar(centre, 8 * s, 45)), kUnder);
        EXPECT_EQ(picture.pixelColor(50 + int(3 * s), 50 + int(3 * s)), kUnder);
        EXPECT_EQ(picture.pixelColor(50 + side - int(4 * s), 50 + int(4 * s)), kUnder);
        EXPECT_EQ(picture.pixelColor(20, 20), kUnder);
    }
}

struct MarkerOnKeyboard : ::testing::Test {
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;

    MarkerOnKeyboard()
    {
        app = std::make_unique<Application>(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());
        app->keyboardWindow().show();
        QApplication::processEvents();
    }
    ~MarkerOnKeyboard() override { app.reset(); }
    void mouse(QEvent::Type type, QPoint inView)
    {
        // Delivered to the window as the window system delivers it: the widget under the point
        // is looked up, as for a real click.
        KeyboardWindow &window = app->keyboardWindow();
        const QPoint local = window.keyboardView()->mapTo(&window, inView);
        QMouseEvent event(type, local, window.mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.windowHandle(), &event);
    }
};

TEST_F(MarkerOnKeyboard, ClicksGoThroughTheMarkerToTheKeyBelow)
{
    // Mode 0: mouse selection on; the marker is placed over the key D (column 3, row 2).
    app->menu().modeAction(SelectorMode::Click)->trigger();
    KeyboardWindow &window = app->keyboardWindow();
    const QPoint key = app->model().Geometry.CellRect(3, 2).center();
    GazeMarker *marker = window.gazeMarker();
    marker->move(key - QPoint(GazeMarker::kSide / 2, GazeMarker::kSide / 2));
    marker->show();
    marker->raise();
    QApplication::processEvents();
    ASSERT_TRUE(marker->geometry().contains(key));
    EXPECT_EQ(window.keyboardView()->parentWidget()->childAt(key), window.keyboardView());

    mouse(QEvent::MouseButtonPress, key);
    mouse(QEvent::MouseButtonRelease, key);
    EXPECT_EQ(app->outputWindow().editor->toPlainText(), "D");
}

TEST_F(MarkerOnKeyboard, OnlyTheGazeModesShowTheMarker)
{
    GazeMarker *marker = app->keyboardWindow().gazeMarker();
    for (const SelectorModeEntry &entry : selectorModes()) {
        SCOPED_TRACE(entry.code);
        app->menu().modeAction(entry.mode)->trigger();
        EXPECT_EQ(marker->isVisible(), entry.mode == SelectorMode::GazeArrows || entry.mode == SelectorMode::GazeMouse);
    }
}

} // namespace
