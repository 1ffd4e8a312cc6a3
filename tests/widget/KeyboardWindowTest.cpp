// The keyboard window with its picture: default start, Set Current, repaints, resizing.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "app/SettingsApplier.h"
#include "fakes/OfflinePlatform.h"
#include "actions/OutputWindow.h"
#include "keyboard/KeyboardView.h"
#include "selection/ProgressBar.h"
#include "settings/SettingsStore.h"

#include "KeyboardPrinters.h"
#include "QtPrinters.h"
#include "TemporaryWorkFolder.h"
#include "fakes/FakeClock.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Surface colours that the pixel checks take as evidence of a key state: kBlue for Current,
// kPressed for Pressed, kHover for Highlighted. A Normal key is checked against plain white.
const QColor kBlue(0, 0, 0xFF), kPressed(0, 0, 0xDD), kHover(0xAA, 0xEE, 0xEE);

// Records the areas a widget paints.
struct PaintAreas : QObject {
    // The filter must be installed after the start-up repaints have run, or their full-size areas
    // are recorded too. Qt drops the filter when this object is destroyed, so it may live on the
    // stack of a test.
    explicit PaintAreas(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            areas << static_cast<QPaintEvent *>(event)->rect();
        // Returning false passes the event on, so the widget still paints and its result can be
        // compared afterwards.
        return false;
    }
    QList<QRect> areas;
};

// Runs a whole Application on a fake platform and an empty temporary folder. Tests change the
// model, the settings or the window, then judge the result by pixels of the view's picture, by the
// model's geometry or by the log text. The window starts hidden, so tests about layout, resizing
// or real painting call show() first.
struct KeyboardWindowTest : ::testing::Test {
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    // Declared after dir and platform because it is built from both, and members are destroyed in
    // reverse order. The window pointer below is borrowed from it and dangles once app is reset.
    std::unique_ptr<Application> app;
    KeyboardWindow *window = nullptr;

    void SetUp() override
    {
        // An empty program folder: no keyboard file, so the built-in keys, and the defaults.
        app = std::make_unique<Application>(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());
        window = &app->keyboardWindow();
        // Mode 0 leaves the key states to the test: the scanning modes' tick marks the current key.
        app->menu().modeAction(SelectorMode::Click)->trigger();
    }
    void TearDown() override { app.reset(); }
    KeyboardModel &model() { return app->model(); }
    QImage picture() { return window->keyboardView()->picture(); }
    // Reads one pixel inside the top left corner of the key's surface, clear of the border and
    // away from the middle, where label ink could be hit instead of the surface colour.
    QColor surfaceColour(int col, int row)
    {
        return picture().pixelColor(model().Geometry.surfaceRect(col, row).topLeft() + QPoint(1, 1));
    }
    QString log() { return dir.readText("clavimo.log"); }
    // Runs the event loop until the condition holds or 3 seconds have passed. Deferred repaints
    // and resize handling need this, since they run from events. The condition is evaluated
    // repeatedly, and once more for the result, so it must be cheap and free of side effects.
    static bool waitFor(const std::function<bool()> &condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }
};

TEST_F(KeyboardWindowTest, DefaultStartShowsTheBuiltInKeysFittedAboveTheBar)
{
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(app->model().KeyboardReady);
    EXPECT_TRUE(model().KeyboardReady);
    EXPECT_FALSE(app->settings().isApplying());
    ASSERT_EQ(model().definitionLines.size(), 80);
    // A cell holds an index into keyLabels, not the label itself. Cells (0, 0) and (9, 6) are the
    // opposite corners of the 10 by 7 grid.
    EXPECT_EQ(model().keyLabels[model().cell(0, 0).KeyIndex], "SPACE");
    EXPECT_EQ(model().keyLabels[model().cell(9, 6).KeyIndex], "SPEAK");

    // The picture sits at the client origin and fills the width above the 50-pixel bar.
    EXPECT_EQ(window->keyboardView()->parentWidget(), window->centralWidget());
    EXPECT_EQ(window->keyboardView()->pos(), QPoint(0, 0));
    EXPECT_EQ(window->keyboardView()->size(), picture().size());
    const QSize client = window->clientAreaSize();
    EXPECT_EQ(window->centralWidget()->size(), client);
    // Whole-pixel cells rarely fill the area exactly. The tolerance is one pixel per cell: 10
    // across for ten columns, 7 down for seven rows.
    EXPECT_NEAR(picture().width(), client.width(), 10);
    EXPECT_NEAR(picture().height(), client.height() - 50, 7);
    const QRect bar = window->progressBar()->geometry();
    EXPECT_EQ(bar.height(), 50);
    // QRect::bottom() is the last row inside the rectangle, so a bar flush with the lower edge
    // ends at height - 1.
    EXPECT_EQ(bar.bottom(), client.height() - 1);
    EXPECT_TRUE(window->progressBar()->isVisible());

    // White buttons with white borders on black gaps, black labels inside (once the repaint
    // that the mode change asked for, throttled, has run).
    const KeyboardGeometry &g = model().Geometry;
    EXPECT_TRUE(waitFor([&] { return picture().pixelColor(0, 0) == QColor(Qt::white); }));
    EXPECT_EQ(picture().pixelColor(0, 0), QColor(Qt::white));
    // Cell (0, 0) covers x from 0 to ButtonWidth - 1, so x = ButtonWidth is the first pixel of the
    // gap. The next check does the same downwards with ButtonHeight.
    EXPECT_EQ(picture().pixelColor(g.ButtonWidth, 5), QColor(Qt::black));
    EXPECT_EQ(picture().pixelColor(5, g.ButtonHeight), QColor(Qt::black));
    const QImage shown = picture();
    // Scans the middle line of the first and last key. The surface rectangle leaves out the black
    // gaps, so a black pixel found here comes from the label.
    for (QPoint cell : {QPoint(0, 0), QPoint(9, 6)}) {
        const QRect surface = g.surfaceRect(cell.x(), cell.y());
        bool ink = false;
        for (int x = surface.left(); x <= surface.right() && !ink; ++x)
            ink = shown.pixelColor(x, surface.center().y()) == QColor(Qt::black);
        EXPECT_TRUE(ink) << cell.x() << "," << cell.y();
    }
}

// Stored settings take effect at setCurrent(), which rebuilds the keyboard. On the way it puts
// IconPosition back to "0", whatever was stored, and writes the new grid size to the log.
TEST_F(KeyboardWindowTest, SetCurrentForcesHiddenSettingsRebuildsAndLogs)
{
    app->settings().SetParamStr(Setting::ColumnCount, "5");
    app->settings().SetParamStr(Setting::IconPosition, "5");
    app->settings().SetParamStr(Setting::FitToWindow, "0");
    app->applier().setCurrent();
    EXPECT_EQ(model().ColCount, 5);
    EXPECT_EQ(app->settings().GetParamStr(Setting::IconPosition), "0");
    // Without fitting the configured sizes apply, each key followed by a gap of 1: 5 * (100 + 1) =
    // 505 wide and 7 * (65 + 1) = 462 high.
    EXPECT_EQ(picture().size(), QSize(505, 462));
    EXPECT_TRUE(log().contains(": Re-paint keyboard (5x7 cells)\r\n")) << log().toStdString();
    // Within the repaint delay of the start-up repaint: the settings count as applied once
    // the deferred repaint has painted.
    EXPECT_TRUE(waitFor([this] { return !app->settings().isApplying(); }));
}

// Loading a key file by command swaps the keys but leaves the settings alone, in contrast to
// setCurrent(): the stored file name stays and IconPosition keeps its "5".
TEST_F(KeyboardWindowTest, AnotherKeyFileKeepsSettingSixAndTheHiddenSettings)
{
    QFile keys(dir.filePath("Other.txt"));
    ASSERT_TRUE(keys.open(QIODevice::WriteOnly));
    keys.write("X##x#\r\nY#Cmd07#y\r\n");
    // Closing flushes the text to disk; the command below opens the file by name and would
    // otherwise find it empty or cut short.
    keys.close();
    app->settings().SetParamStr(Setting::IconPosition, "5");
    app->RunCommand("LOADKEYBOARDKEYS,Other.txt");
    EXPECT_EQ(model().keyLabels, (QStringList{"X", "Y"}));
    // The first line has nothing between its first two # signs, and its action equals the label X.
    // The second has Cmd07 there, which is kept with a # on both sides.
    EXPECT_EQ(model().keyActions, (QStringList{"X", "#Cmd07#"}));
    // Two definitions fill cells (0, 0) and (1, 0). The next cell has no key, which the index -1
    // marks, so the index must be tested before it is used on keyLabels.
    EXPECT_EQ(model().cell(2, 0).KeyIndex, -1);
    EXPECT_EQ(app->settings().GetParamStr(Setting::KeyDefinitionFile), "Keys-En.txt");
    EXPECT_EQ(app->settings().GetParamStr(Setting::IconPosition), "5");
    EXPECT_TRUE(log().contains(": Re-paint keyboard (10x7 cells)\r\n"));

    app->applier().setCurrent(); // back to the keyboard of setting 6 (here the built-in one)
    EXPECT_EQ(model().definitionLines.size(), 80);
}

// An unforced repaint that comes too soon after the last one is postponed, and it also carries the
// end of applying the settings. Dropping it would leave an old picture and isApplying() stuck at
// true. The fake clock fixes the gaps between the calls, however slow the machine is.
TEST_F(KeyboardWindowTest, ThrottledRepaintIsDeferredNotDropped)
{
    FakeClock clock;
    window->repaintThrottle().setClock(&clock);
    model().cell(0, 0).state = KeyState::Current;
    // The forced paint sets the start of the delay: the next request comes 20 later on the fake
    // clock, and the later advance by 80 brings the total to 100.
    window->RepaintKeyboard(true);
    EXPECT_EQ(surfaceColour(0, 0), kBlue);

    clock.advance(20);
    model().cell(0, 0).state = KeyState::Pressed;
    // Raises the applying flag that a completed repaint takes down. While the repaint is postponed
    // the flag has to stay up, which is checked before the clock moves on.
    app->applier().beginApplying();
    window->RepaintKeyboard(false);
    EXPECT_EQ(surfaceColour(0, 0), kBlue); // too soon: nothing painted yet
    EXPECT_TRUE(app->settings().isApplying());

    clock.advance(80);
    EXPECT_TRUE(waitFor([&] { return surfaceColour(0, 0) == kPressed; })) << "the deferred repaint never came";
    EXPECT_FALSE(app->settings().isApplying());

    model().cell(0, 0).state = KeyState::Normal;
    window->RepaintKeyboard(true); // forced: paints at once, however soon
    EXPECT_EQ(surfaceColour(0, 0), QColor(Qt::white));
}

// The keys are drawn on the window itself: a changed key repaints its own cell and nothing else,
// and the window shows what the picture holds.
TEST_F(KeyboardWindowTest, AChangedKeyRepaintsOnlyItsCellOnTheWindow)
{
    window->show();
    KeyboardView *view = window->keyboardView();
    // Waits for the start-up repaint to reach the widget before recording begins. Otherwise its
    // area, larger than one cell, would fail the check below.
    ASSERT_TRUE(waitFor([&] { return view->grab().toImage().pixelColor(0, 0) == QColor(Qt::white); }));
    PaintAreas painted(view);
    model().cell(3, 2).state = KeyState::Current;
    window->RepaintKeyboard(true);
    ASSERT_TRUE(waitFor([&] { return !painted.areas.isEmpty(); }));
    // One more round of events collects paints that arrive after the first, so a late repaint of
    // another area is noticed as well.
    QApplication::processEvents();
    const QRect cell = model().Geometry.CellRect(3, 2);
    for (const QRect &area : std::as_const(painted.areas))
        EXPECT_TRUE(cell.contains(area)) << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    // grab() makes the widget paint in full, so it comes after the recorded areas have been
    // checked. QImage treats images of different formats as unequal, hence the conversion before
    // comparing.
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), picture());
    EXPECT_EQ(surfaceColour(3, 2), kBlue);
}

// A Highlighted state survives a repaint while mouse selection is on. Once it is off, the next
// repaint writes Normal back into the model, so the state itself changes and not just the picture.
// Other states, such as Current, are left as they are.
TEST_F(KeyboardWindowTest, HoverHighlightsNeedMouseSelection)
{
    app->menu().mouseAction()->setChecked(true);
    model().cell(1, 1).state = KeyState::Highlighted;
    window->RepaintKeyboard(true);
    EXPECT_EQ(model().cell(1, 1).state, KeyState::Highlighted);
    EXPECT_EQ(surfaceColour(1, 1), kHover);

    // The looks are those of the last rebuild, and the gaps keep the state-0 background.
    app->settings().SetParamStr(Setting::KeyStateSurfaceColor + Setting::KeyStateStride, "FF0000");
    // Going to Normal and back makes the key change twice, so it is really drawn again after the
    // setting was altered. It still gets the old hover colour, because the setting was stored
    // without a rebuild.
    model().cell(1, 1).state = KeyState::Normal;
    window->RepaintKeyboard(true);
    model().cell(1, 1).state = KeyState::Highlighted;
    window->RepaintKeyboard(true);
    EXPECT_EQ(surfaceColour(1, 1), kHover);
    const QRect hovered = model().Geometry.CellRect(1, 1);
    // QRect::right() is the last column inside the cell, so one further is the gap next to the
    // highlighted key.
    EXPECT_EQ(picture().pixelColor(hovered.right() + 1, hovered.center().y()), QColor(Qt::black));

    app->menu().mouseAction()->setChecked(false);
    model().cell(2, 2).state = KeyState::Current;
    window->RepaintKeyboard(true);
    EXPECT_EQ(model().cell(1, 1).state, KeyState::Normal);
    EXPECT_EQ(model().cell(2, 2).state, KeyState::Current);
    EXPECT_EQ(surfaceColour(1, 1), QColor(Qt::white));
}

TEST_F(KeyboardWindowTest, TheHoverHighlightGoesWhenThePointerLeavesTheKeys)
{
    app->menu().mouseAction()->setChecked(true);
    KeyboardView *view = window->keyboardView();
    const QPointF over = QPointF(model().Geometry.surfaceRect(2, 1).center());
    QMouseEvent move(QEvent::MouseMove, over, view->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the model can be checked at once. The
    // picture may follow later through the throttle, which is why the colour is waited for.
    QApplication::sendEvent(view, &move);
    ASSERT_EQ(model().cell(2, 1).state, KeyState::Highlighted);
    ASSERT_TRUE(waitFor([&] { return surfaceColour(2, 1) == kHover; }));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(model().cell(2, 1).state, KeyState::Normal);
    EXPECT_TRUE(waitFor([&] { return surfaceColour(2, 1) == QColor(Qt::white); })) << "the key stayed highlighted";
}

// The rule is asked with column, row and stored state, and its answer is what gets drawn. It is a
// view on the model: row 3 looks Current while its cells remain Normal, and the other rows pass
// their stored state through.
TEST_F(KeyboardWindowTest, PresentationRuleDecidesTheStateShown)
{
    window->presentationRule = [](int, int row, KeyState stored) { return row == 3 ? KeyState::Current : stored; };
    window->RepaintKeyboard(true);
    for (int col = 0; col < 10; ++col) {
        EXPECT_EQ(surfaceColour(col, 3), kBlue);
        EXPECT_EQ(model().cell(col, 3).state, KeyState::Normal); // stored states stay
    }
    EXPECT_EQ(surfaceColour(0, 2), QColor(Qt::white));
}

TEST_F(KeyboardWindowTest, PaintCellDrawsOnlyTheButtonRectangle)
{
    // The state images share the picture's coordinates: the same x and y address the same spot in
    // both, which lets the loop below compare them pixel by pixel. Index 2 belongs to
    // KeyState::Current.
    const QImage current = window->buildStateImages()[2];
    // Around the cell a key state no cell of the row shows, so a cell drawn too large shows.
    window->presentationRule = [](int, int row, KeyState stored) { return row == 1 ? KeyState::Pressed : stored; };
    window->RepaintKeyboard(true);
    const QImage before = picture();
    window->PaintCell(1, 1, KeyState::Current);
    const QRect cell = model().Geometry.CellRect(1, 1);
    // Guards the test itself: if both images had the same colour here, the comparison below could
    // pass without anything having been drawn.
    ASSERT_NE(before.pixelColor(cell.center()), current.pixelColor(cell.center()));
    const QImage after = picture();
    // Covers the cell and a ring one pixel wide around it. Inside, the pixels must come from the
    // Current image; on the ring they must be unchanged, so drawing one pixel too far in any
    // direction fails.
    for (int y = cell.top() - 1; y <= cell.bottom() + 1; ++y)
        for (int x = cell.left() - 1; x <= cell.right() + 1; ++x) {
            const QColor expected = cell.contains(x, y) ? current.pixelColor(x, y) : before.pixelColor(x, y);
            ASSERT_EQ(after.pixelColor(x, y), expected) << x << "," << y;
        }
    window->PaintCell(1, 1, KeyState(7)); // no such state: nothing happens
    EXPECT_EQ(picture().pixelColor(cell.center()), current.pixelColor(cell.center()));
}

TEST_F(KeyboardWindowTest, ResizingRefitsTheKeysOnlyWithFitting)
{
    window->show();
    // Lets the first resize, caused by show(), pass before the test resizes the window, because
    // that first one does not rebuild the keys.
    QApplication::processEvents();
    const int fittedWidth = model().Geometry.ButtonWidth;
    window->resize(1200, 700);
    EXPECT_TRUE(waitFor([&] { return model().Geometry.ButtonWidth != fittedWidth; }));
    // Ten keys of 100 with their gaps need 1010 pixels, so a width of 1200 gives 100 * 1200 / 1010
    // = 118.8, rounded to 119.
    EXPECT_NEAR(model().Geometry.ButtonWidth, 119, 1);
    EXPECT_EQ(app->settings().GetParamInt(Setting::KeyboardWidth), 1200);
    EXPECT_EQ(app->settings().GetParamInt(Setting::KeyboardHeight), 700);
    EXPECT_FALSE(app->settings().isApplying());

    app->settings().SetParamStr(Setting::FitToWindow, "0");
    app->applier().setCurrent();
    EXPECT_EQ(model().Geometry.ButtonWidth, 100);
    // The repaint that ends applying the settings may come at the end of the repaint delay.
    ASSERT_TRUE(waitFor([this] { return !app->settings().isApplying(); }));
    window->resize(800, 600);
    EXPECT_TRUE(waitFor([&] { return app->settings().GetParamInt(Setting::KeyboardWidth) == 800; }));
    EXPECT_EQ(app->settings().GetParamInt(Setting::KeyboardHeight), 600);
    EXPECT_EQ(model().Geometry.ButtonWidth, 100);
    EXPECT_EQ(picture().size(), QSize(1010, 462)); // cut off at the window's edge
}

// One bar location, as stored in the settings, with the geometry and vertical scale that fitting
// must produce for it. The horizontal scale is the same in each case, so it is not listed.
struct FitCase {
    const char *barLocation;
    int buttonWidth, buttonHeight, gapX, gapY, border;
    double scaleY;
};

class Fitting : public KeyboardWindowTest, public ::testing::WithParamInterface<FitCase>
{};

TEST_P(Fitting, ClientAreaOf900By460)
{
    const FitCase &c = GetParam();
    // The stored window height includes the part above the client area. Adding the measured
    // difference gives a client area of exactly 460 whatever height the menu has in the current
    // style.
    const int menuHeight = window->height() - window->clientAreaSize().height();
    SettingsStore &store = app->settings();
    store.SetParamInt(Setting::KeyboardWidth, 900);
    store.SetParamInt(Setting::KeyboardHeight, 460 + menuHeight);
    store.SetParamStr(Setting::ProgressBarLocation, c.barLocation);
    store.SetParamStr(Setting::ProgressBarThickness, "50");
    app->applier().setCurrent();
    ASSERT_EQ(window->clientAreaSize(), QSize(900, 460));
    const KeyboardGeometry &g = model().Geometry;
    EXPECT_EQ(g.ButtonWidth, c.buttonWidth);
    EXPECT_EQ(g.ButtonHeight, c.buttonHeight);
    EXPECT_EQ(g.GapX, c.gapX);
    EXPECT_EQ(g.GapY, c.gapY);
    EXPECT_EQ(g.BorderWidth, c.border);
    // The scale is needed size divided by available size, so a value above 1 shrinks the keys: 100
    // / (1010 / 900) = 89.1, which becomes 89.
    EXPECT_DOUBLE_EQ(app->applier().scaleX(), 1010.0 / 900.0);
    EXPECT_DOUBLE_EQ(app->applier().scaleY(), c.scaleY);
    EXPECT_EQ(picture().size(), g.pictureSize(10, 7));
    // The settings keep the configured sizes.
    EXPECT_EQ(store.GetParamInt(Setting::ButtonWidth), 100);
    EXPECT_EQ(store.GetParamInt(Setting::ButtonHeight), 65);
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << "bar location " << c.barLocation;
}

// With location "1" the bar leaves 460 - 50 = 410 for the keys: 65 / (462 / 410) = 57.7, rounded
// to 58. With "0" and "2" the full 460 is available, and 65 / (462 / 460) = 64.7 rounds back to
// 65.
INSTANTIATE_TEST_SUITE_P(
    Bar, Fitting,
    ::testing::Values(FitCase{"1", 89, 58, 1, 1, 1, 462.0 / 410.0}, // the bar inside takes 50 pixels
                      FitCase{"0", 89, 65, 1, 1, 1, 462.0 / 460.0}, FitCase{"2", 89, 65, 1, 1, 1, 462.0 / 460.0}));

// The changed column count serves as a probe: it is stored but not applied, so ColCount moves from
// 10 to 5 at the moment something rebuilds the keyboard. The resize from show() must not do so,
// while the next one must.
TEST_F(KeyboardWindowTest, TheFirstResizeAfterStartNeverRebuilds)
{
    app->settings().SetParamStr(Setting::ColumnCount, "5"); // shows only once the keyboard is rebuilt
    window->show();                                         // the first resize
    QApplication::processEvents();
    EXPECT_EQ(model().ColCount, 10);
    window->resize(1000, 520);
    EXPECT_TRUE(waitFor([&] { return model().ColCount == 5; }));
}

TEST_F(KeyboardWindowTest, BoundsAreNotRecordedWhileSettingsAreApplied)
{
    window->show();
    QApplication::processEvents();
    // Applying is left open on purpose for the rest of the test. The settings must keep 900 and
    // 500 although the window now has another size.
    app->applier().beginApplying();
    window->resize(1000, 640);
    QApplication::processEvents();
    EXPECT_EQ(app->settings().GetParamInt(Setting::KeyboardWidth), 900);
    EXPECT_EQ(app->settings().GetParamInt(Setting::KeyboardHeight), 500);
}

// One call has to reach three places: the settings, the editor of the output window and the
// profile on disk, which is already written when the call returns.
TEST_F(KeyboardWindowTest, OutputFontIsKeptSavedAndApplied)
{
    const QFont font(QStringLiteral("Liberation Serif"), 22);
    app->applyOutputFont(font);
    EXPECT_EQ(app->settings().GetParamStr(Setting::OutputFont), font.family());
    EXPECT_EQ(app->settings().GetParamStr(Setting::OutputFontSize), "22");
    EXPECT_EQ(app->outputWindow().editor->font().pointSize(), 22);
    QFile profile(dir.filePath("clavimo.ini"));
    // Opened without the Text flag, so the line ending is compared as the bytes \r\n on every
    // platform.
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(profile.readAll().contains("Item107=22\r\n"));
    EXPECT_TRUE(model().KeyboardReady);
}

// Needs no Application: the view is used alone and passes events to its callbacks. Positions
// inside its 200 by 100 area must arrive unscaled.
TEST(KeyboardView, HandsMouseEventsOnInPicturePixels)
{
    KeyboardView image;
    image.setPictureSize(QSize(200, 100));
    EXPECT_EQ(image.size(), QSize(200, 100));
    QStringList seen;
    image.onMouseDown = [&](int x, int y, Qt::MouseButton b) {
        seen << QString("down %1,%2 %3").arg(x).arg(y).arg(int(b));
    };
    image.onMouseMove = [&](int x, int y) { seen << QString("move %1,%2").arg(x).arg(y); };
    image.onMouseUp = [&](int x, int y, Qt::MouseButton b) {
        seen << QString("up %1,%2 %3").arg(x).arg(y).arg(int(b));
    };
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button) {
        // Follows Qt's convention for buttons(): on a press it includes the button just pressed,
        // on a release it no longer holds the one let go.
        QMouseEvent event(type, QPointF(at), image.mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(&image, &event);
    };
    send(QEvent::MouseButtonPress, {12, 34}, Qt::LeftButton);
    send(QEvent::MouseMove, {50, 60}, Qt::NoButton);
    send(QEvent::MouseButtonRelease, {70, 80}, Qt::RightButton);
    // The last number is Qt's value of the button: 1 for left, 2 for right. A move reports none.
    EXPECT_EQ(seen, (QStringList{"down 12,34 1", "move 50,60", "up 70,80 2"}));
}

// A single call of ignoreInjectedClick() swallows one whole click, press and release together, and
// then expires. The two clicks use different positions so that the recorded text shows which one
// got through.
TEST_F(KeyboardWindowTest, TheProgramsOwnClickSelectsNoKey)
{
    QStringList seen;
    QObject::connect(window, &KeyboardWindow::pointerPressed, window,
                     [&](int x, int y) { seen << QString("down %1,%2").arg(x).arg(y); });
    QObject::connect(window, &KeyboardWindow::pointerReleased, window,
                     [&](int x, int y) { seen << QString("up %1,%2").arg(x).arg(y); });
    auto click = [&](QPoint at) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), window->keyboardView()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            // The events go to the view, where a real click would land, while the result is
            // observed at the window's signals, so the path between the two is tested as well.
            QApplication::sendEvent(window->keyboardView(), &event);
        }
    };
    window->ignoreInjectedClick(); // a mouse command clicks at the pointer, over our own key
    click({10, 10});
    click({20, 20}); // the user's own click afterwards counts
    EXPECT_EQ(seen, (QStringList{"down 20,20", "up 20,20"}));
}

} // namespace
