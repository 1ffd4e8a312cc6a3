// Export Keyboards to BMP from the menu: the four state pictures of the keyboard on screen as
// bitmap files, and one message when a file cannot be written.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "fakes/OfflinePlatform.h"

#include "core/ColorText.h"
#include "keyboard/KeyboardModel.h"
#include "keyboard/KeyboardView.h"
#include "settings/SettingsStore.h"

#include "KeyboardPrinters.h"
#include "TestFiles.h"

#include "TemporaryWorkFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

// Triggers the export action of a whole Application that works in a temporary folder, then reads
// the written files back and compares them with the geometry, the settings and the picture on
// screen. Tests go through exportTo(), which stores the base name, triggers the action and runs
// pending events before anything is checked. An error box stays open after that call, so boxes()
// serves the tests for counting and the destructor for cleaning up.
struct ExportMenu : ::testing::Test {
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;

    ExportMenu()
    {
        app = std::make_unique<Application>(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());
        app->menu().modeAction(SelectorMode::Click)->trigger();
    }
    ~ExportMenu() override
    {
        // A box left open would still be a top-level widget in the next test and be counted there.
        // boxes() returns its own list, so deleting while looping is fine.
        for (QMessageBox *box : boxes())
            delete box;
        app.reset();
    }
    void exportTo(const QString &baseName)
    {
        app->settings().SetParamStr(Setting::ExportFile, baseName);
        app->menu().exportBitmapsAction()->trigger();
        QApplication::processEvents();
    }
    QColor look(int line, int state)
    {
        // The same setting of the next state lies KeyStateStride lines further on, so state 0
        // reads the line itself.
        return ColorText::fromText(app->settings().GetParamStr(line + Setting::KeyStateStride * state));
    }
    static QList<QMessageBox *> boxes()
    {
        QList<QMessageBox *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                found << box;
        return found;
    }
};

TEST_F(ExportMenu, WritesTheFourStatePicturesWithTheButtonsInThatState)
{
    exportTo("a.b.bmp");
    const KeyboardGeometry &geometry = app->model().Geometry;
    const QPoint surface = geometry.surfaceRect(4, 3).center();
    // bottomRight() is the last pixel inside the cell; one further each way lies between the
    // buttons, where the background shows.
    const QPoint gap = geometry.CellRect(4, 3).bottomRight() + QPoint(1, 1);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // arg() replaces both %1 marks: state 2 is expected as a2.b2.bmp, the number standing
        // before each dot.
        QImageReader reader(dir.filePath(QStringLiteral("a%1.b%1.bmp").arg(k)));
        EXPECT_EQ(reader.format(), "bmp");
        const QImage picture = reader.read();
        ASSERT_EQ(picture.size(), app->keyboardWindow().keyboardView()->picture().size());
        EXPECT_EQ(picture.pixelColor(surface), look(Setting::KeyStateSurfaceColor, k));
        EXPECT_EQ(picture.pixelColor(gap), look(Setting::KeyStateBackgroundColor, k));
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ExportMenu, AFileThatCannotBeWrittenIsLoggedAndNamedInOneMessage)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("k1.bmp")); // a folder where a picture should go
    exportTo("k.bmp");
    const QList<QMessageBox *> shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first()->text().contains("\"k1.bmp\"")) << shown.first()->text().toStdString();
    // Only the file that failed may be named.
    EXPECT_FALSE(shown.first()->text().contains("k0.bmp"));
    EXPECT_EQ(QString::fromUtf8(readAll(dir.filePath("clavimo.log"))).count("Cannot write the keyboard picture k1.bmp"),
              1);
    // The other states are written all the same.
    for (const char *written : {"k0.bmp", "k2.bmp", "k3.bmp"})
        EXPECT_FALSE(QImage(dir.filePath(written)).isNull()) << written;
}

} // namespace
