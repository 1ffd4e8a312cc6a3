// Key-state pictures (the export) and cells drawn on screen: looks, labels, icons, clipping.
#include "core/ColorText.h"
#include "keyboard/CellPainter.h"
#include "keyboard/KeyIcon.h"
#include "keyboard/KeyboardBuilder.h"
#include "keyboard/KeyboardRenderer.h"
#include "settings/SettingsStore.h"

#include "KeyboardPrinters.h"
#include "QtPrinters.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "TemporaryWorkFolder.h"

#include <gtest/gtest.h>

namespace {

// Bounding box of the pixels inside an area that differ from a colour.
QRect inkBox(const QImage &image, const QRect &area, QColor background)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so the box grows
    // from nothing. Without any ink it stays null and isValid() is false.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// bottom() and right() are the last row and column inside a QRect, hence the <= in the loops. An
// empty area gives true.
bool allOf(const QImage &image, const QRect &area, QColor colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

// Only an exact match counts, so the blended pixels at the edge of smooth text are not taken for
// the colour. An empty area gives false.
bool contains(const QImage &image, const QRect &area, QColor colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Tests change store and then call render(), which reads keys, grid and looks from it again, so a
// setting changed between two calls shows in the next pictures. The model stays available
// afterwards for asking where a cell lies.
struct Rendering : ::testing::Test {
    TemporaryWorkFolder dir; // relative icon names resolve in the current folder, the program folder
    SettingsStore store;
    KeyboardModel model;

    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        // In a helper, ASSERT_TRUE leaves only the helper: the failure is recorded, but the
        // calling test runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A square icon of one colour with a key-colour (black) frame of `frame` pixels.
    void icon(const QString &name, int size, QColor colour, int frame = 0)
    {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::black);
        // The painter is a temporary that ends with this statement, so the image is no longer
        // being painted when it is saved. With size 40 and frame 5 the coloured square is 30
        // pixels wide and starts at (5, 5).
        QPainter(&image).fillRect(frame, frame, size - 2 * frame, size - 2 * frame, colour);
        ASSERT_TRUE(image.save(path(name), "PNG"));
    }
    // Goes from settings to pictures: keys and grid are put into the model before the cells are
    // assigned from them. The array is indexed by state: 0 normal, 1 highlighted, 2 current, 3
    // pressed.
    std::array<QImage, 4> render()
    {
        KeyboardBuilder::loadKeys(model, KeyboardBuilder::sourcesFromSettings(store, QString()));
        KeyboardBuilder::readGrid(model, store);
        KeyboardBuilder::assignCells(model);
        return KeyboardRenderer::buildStateImages(model, KeyboardRenderer::looksFromSettings(store));
    }
    // Takes one line for each key, with the label before the first #; a line of just "#" is a key
    // without a label. A second call overwrites the same file.
    void keys(const QByteArray &text)
    {
        write("keys.txt", text);
        store.SetParamStr(Setting::KeyDefinitionFile, path("keys.txt"));
    }
};

TEST_F(Rendering, DefaultLooksOfNormalAndCurrentButtons)
{
    // With no key file to be found, the built-in keyboard is used, whose first button is SPACE.
    store.SetParamStr(Setting::KeyDefinitionFile, path("missing.txt"));
    const auto images = render();
    const QImage &normal = images[0];
    // Ten columns of 100 pixels plus a gap of 1 make 1010, and seven rows of 65 plus 1 make 462.
    ASSERT_EQ(normal.size(), QSize(1010, 462));
    const QRect surface = model.Geometry.surfaceRect(0, 0);
    EXPECT_EQ(normal.pixelColor(0, 0), QColor(Qt::white));    // border
    EXPECT_EQ(normal.pixelColor(100, 10), QColor(Qt::black)); // gap between buttons
    EXPECT_EQ(normal.pixelColor(10, 65), QColor(Qt::black));
    EXPECT_EQ(normal.pixelColor(3, 3), QColor(Qt::white)); // surface
    // "SPACE" in black Arial 16, centred on the surface.
    const QRect ink = inkBox(normal, surface, Qt::white);
    ASSERT_TRUE(ink.isValid());
    EXPECT_TRUE(contains(normal, ink, Qt::black));
    EXPECT_NEAR(ink.center().x(), surface.center().x(), 3);
    EXPECT_NEAR(ink.center().y(), surface.center().y(), 4);
    EXPECT_GT(ink.width(), 50); // five capitals at 16 points (21 pixels) are wide
    EXPECT_LT(ink.width(), 80);
    EXPECT_GE(ink.height(), 14);
    EXPECT_LE(ink.height(), 17);

    const QImage &current = images[2];
    EXPECT_EQ(current.pixelColor(0, 0), QColor(0xFF, 0xFF, 0xAA)); // light yellow border
    EXPECT_EQ(current.pixelColor(3, 3), QColor(0, 0, 0xFF));       // blue surface
    EXPECT_EQ(current.pixelColor(100, 10), QColor(0, 0, 0x11));    // state 2 background
    // The surface of this state is blue, so ink has to be measured against blue and not white.
    const QRect currentInk = inkBox(current, surface, QColor(0, 0, 0xFF));
    EXPECT_GT(currentInk.height(), ink.height()); // 18 points against 16
    EXPECT_EQ(images[1].pixelColor(100, 10), QColor(0x11, 0, 0));
    EXPECT_EQ(images[3].pixelColor(3, 3), QColor(0, 0, 0xDD));
}

TEST_F(Rendering, EmptyCellsAreButtonsWithoutLabels)
{
    keys("A##a#");
    const auto images = render();
    EXPECT_FALSE(allOf(images[0], model.Geometry.surfaceRect(0, 0), Qt::white));
    EXPECT_TRUE(allOf(images[0], model.Geometry.surfaceRect(1, 0), Qt::white));
    // Column 9, row 6 is the last cell of the ten by seven grid.
    EXPECT_TRUE(allOf(images[0], model.Geometry.CellRect(9, 6), Qt::white));
}

TEST_F(Rendering, LabelsWiderThanTheSurfaceAreCutAtBothEdges)
{
    keys("WWWWWWWWWWWWWWWW##w#");
    // A band of three pixels in a colour of its own makes label ink that runs over the border
    // visible.
    store.SetParamStr(Setting::BorderWidth, "3");
    store.SetParamStr(Setting::KeyStateBorderColor, "FF0000"); // red border band
    const QImage image = render()[0];
    const QRect cell = model.Geometry.CellRect(0, 0);
    const QRect surface = model.Geometry.surfaceRect(0, 0);
    // Ink on the first and last surface columns, never on the border band or in the gap.
    EXPECT_FALSE(allOf(image, QRect(surface.left(), surface.top(), 1, surface.height()), Qt::white));
    EXPECT_FALSE(allOf(image, QRect(surface.right(), surface.top(), 1, surface.height()), Qt::white));
    EXPECT_TRUE(allOf(image, QRect(cell.left(), cell.top(), 3, cell.height()), Qt::red));
    // right() is still inside the cell, so right() - 2 starts the last three columns, the whole
    // right-hand band.
    EXPECT_TRUE(allOf(image, QRect(cell.right() - 2, cell.top(), 3, cell.height()), Qt::red));
    EXPECT_TRUE(allOf(image, QRect(cell.right() + 1, 0, 1, cell.height()), Qt::black));
    EXPECT_TRUE(allOf(image, model.Geometry.surfaceRect(1, 0), Qt::white)); // the neighbour is untouched
}

TEST_F(Rendering, LabelCornersFollowTheTextPosition)
{
    keys("HH##h#");
    store.SetParamStr(Setting::TextPosition, "1");
    const QRect surface = model.Geometry.surfaceRect(0, 0);
    QImage image = render()[0];
    QRect ink = inkBox(image, surface, Qt::white);
    // The text box starts at the surface's top-left corner: "H" has no descender and little
    // side bearing, so its ink starts within a few pixels of it.
    EXPECT_GE(ink.left(), surface.left());
    EXPECT_LE(ink.left(), surface.left() + 3);
    EXPECT_GE(ink.top(), surface.top());
    EXPECT_LE(ink.top(), surface.top() + 6);

    // Positions count along the rows from the top: 1 is top left, 7 bottom left and 9 bottom
    // right. 0 leaves the label out.
    store.SetParamStr(Setting::TextPosition, "9");
    image = render()[0];
    ink = inkBox(image, surface, Qt::white);
    EXPECT_LE(ink.right(), surface.right());
    EXPECT_GE(ink.right(), surface.right() - 3);
    EXPECT_LE(ink.bottom(), surface.bottom());
    EXPECT_GE(ink.bottom(), surface.bottom() - 7); // the text box ends below the baseline

    store.SetParamStr(Setting::TextPosition, "0");
    EXPECT_TRUE(allOf(render()[0], surface, Qt::white));
}

TEST_F(Rendering, IconOf48AtPosition7LandsAtTheLeftFifteenBelowTheTop)
{
    icon("red.png", 48, Qt::red);
    keys("#");
    write("icons.txt", "###" + path("red.png").toUtf8());
    store.SetParamStr(Setting::IconFile, path("icons.txt"));
    store.SetParamStr(Setting::IconPosition, "7");
    // Without a label, all the ink on the surface belongs to the icon.
    store.SetParamStr(Setting::TextPosition, "0");
    const QImage image = render()[0];
    const QRect surface = model.Geometry.surfaceRect(0, 0); // 98 x 63 at (1, 1)
    ASSERT_EQ(surface, QRect(1, 1, 98, 63));
    // Position 7 is the bottom left corner: the surface is 63 high and the icon 48, which leaves
    // 63 - 48 = 15 rows above it.
    EXPECT_EQ(inkBox(image, surface, Qt::white), QRect(surface.left(), surface.top() + 15, 48, 48));
}

TEST_F(Rendering, IconScaleRoundsHalvesToEven)
{
    icon("red33.png", 33, Qt::red);
    icon("red48.png", 48, Qt::red);
    // The first key gets the icon of 33 pixels in cell (0, 0), the second the one of 48 in cell
    // (1, 0).
    keys("#\n#");
    write("icons.txt", "###red33.png\n###red48.png");
    store.SetParamStr(Setting::IconFile, path("icons.txt"));
    store.SetParamStr(Setting::IconPosition, "1");
    store.SetParamStr(Setting::TextPosition, "0");
    store.SetParamStr(Setting::IconScale, "150");
    QImage image = render()[0];
    EXPECT_EQ(inkBox(image, model.Geometry.surfaceRect(0, 0), Qt::white).size(), QSize(50, 50)); // 49.5 -> 50
    store.SetParamStr(Setting::IconScale, "50");
    image = render()[0];
    // Half of 48 is 24, measured in the second cell.
    EXPECT_EQ(inkBox(image, model.Geometry.surfaceRect(1, 0), Qt::white).size(), QSize(24, 24));
    // A scale of 0 leaves no pixels, so the surface stays bare.
    store.SetParamStr(Setting::IconScale, "0");
    image = render()[0];
    EXPECT_TRUE(allOf(image, model.Geometry.surfaceRect(1, 0), Qt::white));
}

TEST_F(Rendering, KeyColourTakesTheSurfaceColourOfEveryState)
{
    icon("framed.png", 40, Qt::red, 5); // black frame around a red square
    keys("#");
    // After ### come the icon names of the states from 0 on, separated by #. Three names are
    // given, so state 3 has none.
    write("icons.txt",
          "###" + path("framed.png").toUtf8() + "#" + path("framed.png").toUtf8() + "#" + path("framed.png").toUtf8());
    store.SetParamStr(Setting::IconFile, path("icons.txt"));
    store.SetParamStr(Setting::TextPosition, "0");
    auto images = render();
    const QRect surface = model.Geometry.surfaceRect(0, 0);
    // The black frame takes the colour of the surface and no longer counts as ink: 40 - 2 x 5 =
    // 30.
    EXPECT_EQ(inkBox(images[0], surface, Qt::white).size(), QSize(30, 30)); // the frame is white
    EXPECT_EQ(inkBox(images[2], surface, QColor(0, 0, 0xFF)).size(), QSize(30, 30));
    EXPECT_TRUE(allOf(images[3], surface, QColor(0, 0, 0xDD))); // no icon for state 3

    store.SetParamStr(Setting::IconKeyColor, "not a colour"); // no key colour: the frame stays black
    images = render();
    EXPECT_EQ(inkBox(images[0], surface, Qt::white).size(), QSize(40, 40));
    // The icon reaches about 20 pixels from the centre and its red part about 15, so an offset of
    // 18 falls on the frame.
    EXPECT_EQ(images[0].pixelColor(surface.center() - QPoint(18, 18)), QColor(Qt::black));
}

TEST_F(Rendering, ExtraIconsDecorateTheEmptyCellsAfterTheKeys)
{
    icon("red.png", 20, Qt::red);
    keys("A##a#\nB##b#");
    // Icon lines belong to keys by position: the first goes to A, the empty second leaves B
    // without one, and the third and fourth have no key and go to the next two cells.
    write("icons.txt",
          "###" + path("red.png").toUtf8() + "\n\n###" + path("red.png").toUtf8() + "\n###" + path("red.png").toUtf8());
    store.SetParamStr(Setting::IconFile, path("icons.txt"));
    store.SetParamStr(Setting::TextPosition, "0");
    const QImage image = render()[0];
    const bool expected[] = {true, false, true, true, false};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(!allOf(image, model.Geometry.surfaceRect(col, 0), Qt::white), expected[col]) << col;
    // The icon makes cell 2 look used, but no key belongs to it, which KeyIndex shows as -1.
    EXPECT_EQ(model.cell(2, 0).KeyIndex, -1);
}

TEST_F(Rendering, IconsThatCannotBeShownAreLeftOut)
{
    icon("red.png", 20, Qt::red);
    QFile::copy(path("red.png"), path("noext"));
    write("broken.png", "not a picture");
    // The content is a PNG picture, but the name says GIF.
    QFile::copy(path("red.png"), path("disguised.gif"));
    keys("#\n#\n#\n#\n#");
    write("icons.txt",
          "###" + path("noext").toUtf8() + "\n###" + path("broken.png").toUtf8() + "\n###"
              + path("disguised.gif").toUtf8() + "\n###" + path("missing.png").toUtf8() + "\n###"
              + path("red.png").toUtf8());
    store.SetParamStr(Setting::IconFile, path("icons.txt"));
    const QImage image = render()[0];
    // In the order of the icon lines: a picture without a file extension is shown; a file that is
    // no picture, one whose extension does not fit its content and a missing one are not. The last
    // line shows that the ones before it do not disturb it.
    const bool expected[] = {true, false, false, false, true};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(!allOf(image, model.Geometry.surfaceRect(col, 0), Qt::white), expected[col]) << col;

    store.SetParamStr(Setting::IconPosition, "0"); // no icons at all
    EXPECT_TRUE(allOf(render()[0], model.Geometry.surfaceRect(4, 0), Qt::white));
}

TEST_F(Rendering, ColoursThatNameNothingAreNotDrawn)
{
    keys("#");
    store.SetParamStr(Setting::KeyStateSurfaceColor, "zz"); // surface: the border colour shows through
    store.SetParamStr(Setting::KeyStateBorderColor, "FF0000");
    store.SetParamStr(Setting::KeyStateBackgroundColor, "1000000"); // background above FFFFFF: the picture stays black
    const QImage image = render()[0];
    // This point lies well inside the first surface, far from its border.
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::black));
}

// A cell drawn straight onto the visible picture has exactly the pixels of that cell in the
// whole-keyboard picture of its state, whatever was under it and whatever cell the painter drew
// before: the export and the screen never differ.
class DirectCell : public Rendering, public ::testing::WithParamInterface<KeyState>
{};

TEST_P(DirectCell, HasThePixelsOfTheStatePicture)
{
    // Each state its own icon, with a key-colour frame, under a label; the neighbour a fitted word.
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::magenta, Qt::cyan};
    QByteArray icons = "###";
    for (int k = 0; k < 4; ++k) {
        icon(QString("i%1.png").arg(k), 30, colours[k], 3);
        // The opening ### already ends in a separator, so the first name gets none: the line
        // becomes ###i0.png#i1.png#i2.png#i3.png, with the folder before each name.
        icons += (k ? "#" : "") + path(QString("i%1.png").arg(k)).toUtf8();
    }
    keys("Ab##a#\nsomething-long-enough-to-fit##w#");
    write("icons.txt", icons);
    store.SetParamStr(Setting::IconFile, path("icons.txt"));
    store.SetParamStr(Setting::BorderWidth, "3");
    // Every state its own text colour; Pressed without a border colour, so its background shows.
    const char *texts[] = {"000080", "800000", "008000", "404040"};
    for (int k = 0; k < 4; ++k)
        store.SetParamStr(Setting::KeyStateTextColor + Setting::KeyStateStride * k, texts[k]);
    store.SetParamStr(Setting::KeyStateBorderColor + Setting::KeyStateStride * 3, "zz");
    // Called for the model it fills. Its pictures are dropped, because they were drawn before the
    // second key is marked as fitted; the ones to compare with are built below.
    render();
    // Key indices count from 0, so this is the long label in the second line.
    model.fittedLabelKeys = {1};
    const KeyboardRenderer::Looks looks = KeyboardRenderer::looksFromSettings(store);
    const auto images = KeyboardRenderer::buildStateImages(model, looks);

    const int state = int(GetParam());
    // The neighbour is drawn in a different state, and after 3 comes 0, so anything the painter
    // carried over from it would show in the cell under test.
    const int other = (state + 1) % 4;
    QImage visible = KeyboardRenderer::blankPicture(model, looks);
    const QColor under(0x12, 0x34, 0x56);
    // A colour that no look uses: a pixel the painter failed to cover, or should have left alone,
    // can be told from a drawn one.
    visible.fill(under);
    CellPainter cells(looks, visible.size());
    {
        // The block ends the painter before the picture is read.
        QPainter painter(&visible);
        cells.drawCell(painter, model, other, 1, 0);
        cells.drawCell(painter, model, state, 0, 0);
    }
    const QRect cell = model.Geometry.CellRect(0, 0), neighbour = model.Geometry.CellRect(1, 0);
    // The cell shows an icon and a label, not a bare surface.
    const QRect surface = model.Geometry.surfaceRect(0, 0);
    ASSERT_TRUE(contains(images[size_t(state)], surface, colours[state]));
    ASSERT_TRUE(contains(images[size_t(state)], surface, ColorText::fromText(texts[state])));
    // The loops run one pixel past both cells. With cells of 100 by 65 that covers the gap column
    // at x = 100, the column after the neighbour and the row below, all of which must keep the
    // colour from before.
    for (int y = 0; y <= cell.bottom() + 1; ++y)
        for (int x = 0; x <= neighbour.right() + 1; ++x) {
            const QColor expected = cell.contains(x, y) ? images[size_t(state)].pixelColor(x, y)
                : neighbour.contains(x, y)              ? images[size_t(other)].pixelColor(x, y)
                                                        : under;
            ASSERT_EQ(visible.pixelColor(x, y), expected) << x << "," << y;
        }
}

// The names are looked up by the number of the state, so their order has to follow the values of
// KeyState.
std::string stateName(const ::testing::TestParamInfo<KeyState> &info)
{
    static const char *const names[] = {"Normal", "Highlighted", "Current", "Pressed"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(States, DirectCell,
                         ::testing::Values(KeyState::Normal, KeyState::Highlighted, KeyState::Current,
                                           KeyState::Pressed),
                         stateName);

// One case: a settings line, an unusual value for it and the picture size expected. QSize(0, 0)
// stands for a null picture, as that is the size a null QImage reports.
struct OddSize {
    int line;
    const char *value;
    QSize picture;
    bool buttons; // whether buttons are drawn at all
};

void PrintTo(const OddSize &c, std::ostream *os)
{
    *os << c.line << "=" << c.value;
}

class OddSizes : public ::testing::TestWithParam<OddSize>
{};

// Uses a store and model of its own with a single setting changed. All four state pictures must
// have the same size.
TEST_P(OddSizes, DrawWhatFitsAndNeverCrash)
{
    SettingsStore store;
    store.SetParamStr(Setting::KeyDefinitionFile, "no such keyboard file");
    store.SetParamStr(GetParam().line, GetParam().value);
    KeyboardModel model;
    KeyboardBuilder::loadKeys(model, KeyboardBuilder::sourcesFromSettings(store, QString()));
    KeyboardBuilder::readGrid(model, store);
    KeyboardBuilder::assignCells(model);
    const auto images = KeyboardRenderer::buildStateImages(model, KeyboardRenderer::looksFromSettings(store));
    for (const QImage &image : images)
        EXPECT_EQ(image.size(), GetParam().picture);
    // A null picture has no pixel to look at. Where a picture exists but no buttons fit, its
    // corner shows the black background.
    if (!images[0].isNull()) {
        EXPECT_EQ(images[0].pixelColor(0, 0), GetParam().buttons ? QColor(Qt::white) : QColor(Qt::black));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OddSizes,
    ::testing::Values(OddSize{48, "0", QSize(10, 462), false}, OddSize{49, "-5", QSize(0, 0), false},
                      OddSize{50, "-200", QSize(0, 0), false}, OddSize{52, "60", QSize(1010, 462), true},
                      OddSize{52, "-3", QSize(1010, 462), true}, OddSize{58, "0", QSize(1010, 462), true},
                      OddSize{58, "-12", QSize(1010, 462), true}));

TEST(KeyIcon, ScalingAndKeyColour)
{
    QImage square(33, 33, QImage::Format_ARGB32);
    square.fill(Qt::black);
    // 33 x 1.5 = 49.5, which becomes 50.
    EXPECT_EQ(KeyIcon::scaled(square, 150).size(), QSize(50, 50));
    EXPECT_EQ(KeyIcon::scaled(square, 100).size(), QSize(33, 33));
    EXPECT_TRUE(KeyIcon::scaled(square, 1).isNull()); // round(0.33) = 0
    // A negative scale gives a null image, just like one that rounds to nothing.
    EXPECT_TRUE(KeyIcon::scaled(square, -100).isNull());
    // Larger than the picture it is drawn into: as large as fits, shape kept, and said so.
    bool held = false;
    // 33 x 290 = 9570 pixels would be far too large; the shorter side of the limit, 300, decides
    // for a square.
    EXPECT_EQ(KeyIcon::scaled(square, 29000, QSize(400, 300), &held).size(), QSize(300, 300));
    EXPECT_TRUE(held);
    EXPECT_EQ(KeyIcon::scaled(square, 150, QSize(400, 300), &held).size(), QSize(50, 50));
    // held is written on both outcomes, so the true from the call before does not linger.
    EXPECT_FALSE(held);
    const QImage replaced = KeyIcon::replaceKeyColor(square, 0, 0xFF0000); // black -> blue (BGR)
    EXPECT_EQ(replaced.pixelColor(5, 5), QColor(0, 0, 255));
    // A key colour of -1 matches no pixel, so the image stays as it was.
    EXPECT_EQ(KeyIcon::replaceKeyColor(square, -1, 0xFF0000).pixelColor(5, 5), QColor(Qt::black));
}

} // namespace

namespace {

// Candidates are tried in the order given. A surface is passed as a number, with -1 for no colour,
// while the candidates are QColor values.
TEST(OverlayColour, IsTheFirstCandidateThatStandsOutFromTheSurface)
{
    const QColor white(Qt::white), blue(0, 0, 0xFF), nearWhite(0xF0, 0xF0, 0xF0), green(0, 0xFF, 0);
    const qint64 whiteSurface = ColorText::TextToColor("FFFFFF"), blueSurface = ColorText::TextToColor("0000FF");
    EXPECT_EQ(KeyboardRenderer::overlayColour(whiteSurface, {green, blue}), green);
    EXPECT_EQ(KeyboardRenderer::overlayColour(whiteSurface, {white, blue}), blue);
    // nearWhite is only 15 steps from white in each channel and is passed over, as is the invalid
    // colour after it, which leaves blue.
    EXPECT_EQ(KeyboardRenderer::overlayColour(whiteSurface, {nearWhite, QColor(), blue}), blue);
    // The same candidates as two lines above, but on a blue surface white is already good enough.
    EXPECT_EQ(KeyboardRenderer::overlayColour(blueSurface, {white, blue}), white);
    // When neither stands out: black on a light surface, white on a dark one.
    EXPECT_EQ(KeyboardRenderer::overlayColour(whiteSurface, {white, nearWhite}), QColor(Qt::black));
    EXPECT_EQ(KeyboardRenderer::overlayColour(ColorText::TextToColor("101010"), {QColor(Qt::black)}), white);
    // A surface of no colour hides nothing: the first candidate.
    EXPECT_EQ(KeyboardRenderer::overlayColour(-1, {white, blue}), white);
}

} // namespace
