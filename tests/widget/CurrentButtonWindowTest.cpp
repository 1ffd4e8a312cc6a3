// The current-button window as the user sees it: the offered key's label and icon at their
// placements on the window's background, the progress bar along its bottom, its bounds kept.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/SettingsApplier.h"
#include "fakes/OfflinePlatform.h"

#include "core/Log.h"
#include "keyboard/CurrentButtonWindow.h"
#include "keyboard/KeyboardModel.h"
#include "selection/ProgressBar.h"
#include "settings/SettingsStore.h"

#include "KeyboardPrinters.h"
#include "TestFiles.h"

#include "TemporaryWorkFolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Colours whose red and blue differ, so that a swap of the two would show.
const QColor kBackground(0x20, 0x40, 0xA0), kText(0xF0, 0xC0, 0x10), kIcon(0x30, 0xC0, 0x50);

struct CurrentButton : ::testing::Test {
    QTemporaryDir dir;
    SettingsStore settings;
    KeyboardModel model;
    CurrentButtonWindow window{settings, model};

    CurrentButton()
    {
        model.keyLabels = QStringList{"W", "Ab"};
        window.resize(200, 200);
        window.show();
        QApplication::processEvents();
    }
    // What the screen shows of the window.
    QImage shown() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The bounding box of the pixels of one colour.
    static QRect pixelsOf(const QImage &image, const QColor &colour)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // An icon of 40 x 20: its left half in the key colour (black by default), the rest kIcon.
    QString writeIcon()
    {
        QImage icon(40, 20, QImage::Format_RGB32);
        icon.fill(kIcon);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                icon.setPixelColor(x, y, Qt::black);
        const QString path = dir.filePath("icon.png");
        EXPECT_TRUE(icon.save(path));
        return path;
    }
};

// A hidden window (as it mostly is) keeps no picture; the last key asked for meanwhile shows when
// the window does, as it would have been drawn on a shown window.
TEST_F(CurrentButton, AHiddenWindowKeepsNoPictureAndShowsTheLastKeyWhenShown)
{
    window.ShowCurrentButton(1);
    const QImage drawnWhileShown = window.picture().copy();
    ASSERT_FALSE(drawnWhileShown.isNull());
    window.ShowCurrentButton(0);
    window.hide();
    window.ShowCurrentButton(0);
    window.ShowCurrentButton(1);
    EXPECT_TRUE(window.picture().isNull());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.picture(), drawnWhileShown);
    window.hide();
    window.applySettings();
    EXPECT_TRUE(window.picture().isNull());
}

TEST_F(CurrentButton, ByDefaultTheLabelIsCentredInWhiteOnBlack)
{
    window.applySettings();
    window.ShowCurrentButton(0);
    const QImage picture = shown();
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(197, 197), QColor(Qt::black));
    const QRect label = pixelsOf(picture, Qt::white);
    ASSERT_TRUE(label.isValid());
    EXPECT_NEAR(label.center().x(), 100, 3);
    EXPECT_NEAR(label.center().y(), 100, 8);
    // A "W" in 56 points is large: most of its own box.
    EXPECT_GT(label.width(), 40);
    EXPECT_GT(label.height(), 30);
}

TEST_F(CurrentButton, ColoursAndPlacementsComeFromTheSettings)
{
    settings.SetParamStr(Setting::CurrentButtonBackground, "2040A0");
    settings.SetParamStr(Setting::CurrentButtonTextColor, "F0C010");
    settings.SetParamStr(Setting::CurrentButtonFontSize, "20");
    window.applySettings();
    struct Case {
        int placement;
        std::function<bool(const QRect &)> placed; // where the label's ink must lie
    };
    const Case cases[] = {
        {1, [](const QRect &ink) { return ink.left() <= 4 && ink.top() <= 16 && ink.right() < 100; }},
        {3, [](const QRect &ink) { return ink.right() >= 195 && ink.top() <= 16 && ink.left() > 100; }},
        {5, [](const QRect &ink) { return qAbs(ink.center().x() - 100) <= 3 && qAbs(ink.center().y() - 100) <= 8; }},
        {9, [](const QRect &ink) { return ink.right() >= 195 && ink.bottom() >= 185 && ink.top() > 100; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.placement);
        settings.SetParamInt(Setting::CurrentButtonTextPosition, c.placement);
        window.ShowCurrentButton(1);
        const QImage picture = shown();
        const QRect ink = pixelsOf(picture, kText);
        ASSERT_TRUE(ink.isValid());
        EXPECT_TRUE(c.placed(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        EXPECT_EQ(picture.pixelColor(c.placement == 1 ? 198 : 1, 198), kBackground);
    }
    // No label with a placement of 0.
    settings.SetParamInt(Setting::CurrentButtonTextPosition, 0);
    window.ShowCurrentButton(1);
    EXPECT_FALSE(pixelsOf(shown(), kText).isValid());
}

TEST_F(CurrentButton, MinusOneClearsToTheBackground)
{
    settings.SetParamStr(Setting::CurrentButtonBackground, "2040A0");
    window.applySettings();
    window.ShowCurrentButton(0);
    ASSERT_TRUE(pixelsOf(shown(), Qt::white).isValid());
    window.ShowCurrentButton(-1);
    const QImage picture = shown();
    EXPECT_EQ(pixelsOf(picture, kBackground), picture.rect());
}

TEST_F(CurrentButton, TheIconOfTheChosenListAtItsPlacementWithTheKeyColourReplaced)
{
    model.keyIcons[4] = QStringList{writeIcon()};
    settings.SetParamStr(Setting::CurrentButtonBackground, "2040A0");
    settings.SetParamInt(Setting::CurrentButtonIconColumn, 4);
    settings.SetParamInt(Setting::CurrentButtonIconPosition, 2);
    settings.SetParamInt(Setting::CurrentButtonTextPosition, 0);
    window.applySettings();
    window.ShowCurrentButton(0);
    QImage picture = shown();
    // Centred at the top: x from 80 to 119, y from 0 to 19; its key-colour half takes the
    // background.
    EXPECT_EQ(pixelsOf(picture, kIcon), QRect(100, 0, 20, 20));
    EXPECT_EQ(picture.pixelColor(85, 10), kBackground);

    // Twice the size, in the middle.
    settings.SetParamInt(Setting::CurrentButtonIconScale, 200);
    settings.SetParamInt(Setting::CurrentButtonIconPosition, 5);
    window.ShowCurrentButton(0);
    EXPECT_EQ(pixelsOf(shown(), kIcon), QRect(100, 80, 40, 40));

    // A list above 4 shows no icon; a key without an icon file neither.
    settings.SetParamInt(Setting::CurrentButtonIconColumn, 7);
    window.ShowCurrentButton(0);
    EXPECT_FALSE(pixelsOf(shown(), kIcon).isValid());
    settings.SetParamInt(Setting::CurrentButtonIconColumn, 4);
    window.ShowCurrentButton(1);
    EXPECT_FALSE(pixelsOf(shown(), kIcon).isValid());
}

TEST_F(CurrentButton, AHugeIconScaleIsHeldToTheWindowAndLoggedOnce)
{
    const QString previousLog = Log::fileName();
    Log::setFileName(dir.filePath("clavimo.log"));
    model.keyIcons[4] = QStringList{writeIcon()};
    settings.SetParamInt(Setting::CurrentButtonIconColumn, 4);
    settings.SetParamInt(Setting::CurrentButtonIconPosition, 5);
    settings.SetParamInt(Setting::CurrentButtonTextPosition, 0);
    settings.SetParamInt(Setting::CurrentButtonIconScale, 29000);
    window.applySettings();
    for (int key : {0, 1, 0})
        window.ShowCurrentButton(key); // every key move draws the icon again
    Log::setFileName(previousLog);
    // 40 x 20 at 29000 % would be 11600 x 5800: held to the 200-pixel-wide window, its shape
    // kept, centred; its right half (the part not in the key colour) fills x 100..199.
    EXPECT_EQ(pixelsOf(shown(), kIcon), QRect(100, 50, 100, 100));
    const QByteArray log = readAll(dir.filePath("clavimo.log"));
    EXPECT_EQ(log.count("Parameter 173 of 29000%: the icon is held to the size of the window"), 1) << log.constData();
}

// In the whole program: the window shown by setting 161 and hosting the progress bar.
struct CurrentButtonInProgram : ::testing::Test {
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;

    CurrentButtonInProgram()
    {
        writeAll(dir.filePath("clavimo.ini"),
                 "[TApplication.FormSettings.settings1_Lines]\r\nCount=218\r\nItem1=2\r\nItem131=3\r\nItem161=1\r\n");
        app = std::make_unique<Application>(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());
        app->keyboardWindow().show();
        QApplication::processEvents();
    }
    ~CurrentButtonInProgram() override { app.reset(); }
};

TEST_F(CurrentButtonInProgram, ListScanningShowsTheOfferedKeyAboveTheProgressBar)
{
    CurrentButtonWindow &window = app->currentButtonWindow();
    ProgressBar *bar = app->keyboardWindow().progressBar();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(QRect(window.pos(), window.size()), QRect(920, 1, 200, 200));
    EXPECT_EQ(bar->window(), &window);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, 150, 200, 50));
    EXPECT_EQ(app->applier().progressBarLocation(), "3");

    // Mode 2 offers the first key at once; the picture takes the room above the bar.
    window.ShowCurrentButton(app->model().cell(0, 2).KeyIndex); // "A"
    EXPECT_EQ(window.picture().size(), QSize(200, 150));
    const QImage picture = window.grab().toImage();
    QRect label;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (picture.pixelColor(x, y) == QColor(Qt::white))
                label |= QRect(x, y, 1, 1);
    ASSERT_TRUE(label.isValid());
    EXPECT_NEAR(label.center().y(), 75, 8);
}

TEST_F(CurrentButtonInProgram, MovingTheWindowKeepsItsBoundsButARebuildDoesNot)
{
    CurrentButtonWindow &window = app->currentButtonWindow();
    SettingsStore &settings = app->settings();
    window.move(300, 40);
    window.resize(260, 180);
    EXPECT_EQ(settings.GetParamInt(Setting::CurrentButtonLeft), 300);
    EXPECT_EQ(settings.GetParamInt(Setting::CurrentButtonTop), 40);
    EXPECT_EQ(settings.GetParamInt(Setting::CurrentButtonWidth), 260);
    EXPECT_EQ(settings.GetParamInt(Setting::CurrentButtonHeight), 180);

    // A rebuild places the window from the settings without writing anything back on the way.
    settings.SetParamStr(Setting::CurrentButtonLeft, "500");
    settings.SetParamStr(Setting::CurrentButtonTop, "60");
    settings.SetParamStr(Setting::CurrentButtonWidth, "222");
    settings.SetParamStr(Setting::CurrentButtonHeight, "111");
    app->applier().RebuildKeyboard();
    EXPECT_EQ(QRect(window.pos(), window.size()), QRect(500, 60, 222, 111));
    EXPECT_EQ(settings.GetParamStr(Setting::CurrentButtonWidth), "222");
    EXPECT_EQ(settings.GetParamStr(Setting::CurrentButtonHeight), "111");
}

} // namespace
