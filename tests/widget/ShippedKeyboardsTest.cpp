// The keyboards shipped in data/keyboards as a new user first sees them: each one as the key
// file of the default profile, in the default window, drawn with the real fonts.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/SettingsApplier.h"
#include "core/ColorText.h"
#include "fakes/OfflinePlatform.h"
#include "keyboard/KeyIcon.h"
#include "keyboard/KeyboardModel.h"
#include "keyboard/KeyboardRenderer.h"
#include "keyboard/Placement.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ShippedKeyboard {
    const char *file;
    bool lowerCaseWithShift; // lower-case letters a to z and a SHIFT key
};

void PrintTo(const ShippedKeyboard &k, std::ostream *os)
{
    *os << k.file;
}

class ShippedKeyboards : public ::testing::TestWithParam<ShippedKeyboard>
{
protected:
    QTemporaryDir folder;
    QString previousDir = QDir::currentPath();
    OfflinePlatform platform;
    std::unique_ptr<Application> app;

    void SetUp() override
    {
        // The keyboard under test stands in for the default key file, beside the shipped icons.
        const QDir data(QStringLiteral(CLAVIMO_SOURCE_DIR "/data/keyboards"));
        ASSERT_TRUE(data.exists());
        for (const QString &name : data.entryList({QStringLiteral("*.png")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(name), folder.filePath(name)));
        ASSERT_TRUE(QFile::copy(data.filePath(QString::fromLatin1(GetParam().file)), folder.filePath("Keys-En.txt")));
        QDir::setCurrent(folder.path());
        app = std::make_unique<Application>(QStringList{}, folder.filePath("clavimo"), folder.path(),
                                            platform.services());
        app->keyboardWindow().show();
        QApplication::processEvents();
        ASSERT_TRUE(app->model().KeyboardReady);
    }
    void TearDown() override
    {
        app.reset();
        QDir::setCurrent(previousDir);
    }

    KeyboardModel &model() { return app->model(); }
    QString labelAt(int col, int row) { return model().keyLabels.value(model().cell(col, row).KeyIndex); }
    bool inGrid(const QString &action)
    {
        for (int col = 0; col < model().ColCount; ++col)
            for (int row = 0; row < model().RowCount; ++row)
                if (const int key = model().cell(col, row).KeyIndex;
                    key >= 0 && model().keyActions.value(key) == action)
                    return true;
        return false;
    }
};

// Every key of the file has a cell of the default grid, and every key shows a label also once
// "Set Current" has turned the icons off.
TEST_P(ShippedKeyboards, ShowEveryKeyInTheDefaultGrid)
{
    for (const bool setCurrent : {false, true}) {
        SCOPED_TRACE(setCurrent ? "after Set Current" : "at start");
        if (setCurrent) {
            app->applier().setCurrent();
            QApplication::processEvents();
        }
        ASSERT_EQ(model().ColCount, 10);
        ASSERT_EQ(model().RowCount, 7);
        QSet<int> shown;
        for (int col = 0; col < model().ColCount; ++col)
            for (int row = 0; row < model().RowCount; ++row)
                if (const int key = model().cell(col, row).KeyIndex; key >= 0) {
                    shown.insert(key);
                    EXPECT_FALSE(labelAt(col, row).trimmed().isEmpty()) << "a blank key at " << col << ", " << row;
                }
        EXPECT_EQ(shown.size(), model().keyLabels.size()) << "keys beyond the grid cannot be reached";
        EXPECT_EQ(model().keyLabels.size(), 70) << "cells are left empty";
    }
    EXPECT_TRUE(inGrid(QStringLiteral("#SENDMEMOTARGET#"))) << "no SEND key on the keyboard";
    EXPECT_TRUE(inGrid(QStringLiteral("#SPEAK#"))) << "no key speaks the text";
    if (GetParam().lowerCaseWithShift) {
        EXPECT_TRUE(inGrid(QStringLiteral("#SHIFT#"))) << "no SHIFT key";
        for (const char *command : {"#SUGGESTION,1#", "#SUGGESTION,2#", "#SUGGESTION,3#"})
            EXPECT_TRUE(inGrid(QString::fromLatin1(command))) << "no key shows a suggested word: " << command;
        for (char letter = 'a'; letter <= 'z'; ++letter)
            EXPECT_TRUE(model().keyLabels.contains(QString(QLatin1Char(letter)))) << letter;
    }
}

constexpr int kLabelPadding = 2;

// Labels are measured as the renderer draws them: in the font of each key state, on a picture
// of 96 dots per inch, centred on the button's surface.
TEST_P(ShippedKeyboards, EveryLabelAndIconFitsItsButtonInEveryState)
{
    const KeyboardRenderer::Looks looks = KeyboardRenderer::looksFromSettings(app->settings());
    const QColor keyColour = ColorText::toQColor(looks.keyColor);
    QImage page(1, 1, QImage::Format_RGB32);
    page.setDotsPerMeterX(KeyboardRenderer::kDotsPerMeter);
    page.setDotsPerMeterY(KeyboardRenderer::kDotsPerMeter);
    int labelsSeen = 0, iconsSeen = 0;
    for (int k = 0; k < 4; ++k) {
        QPainter painter(&page);
        painter.setFont(KeyboardRenderer::stateFont(looks.states[size_t(k)]));
        const QFontMetrics metrics = painter.fontMetrics();
        for (int col = 0; col < model().ColCount; ++col)
            for (int row = 0; row < model().RowCount; ++row) {
                const QRect surface = model().Geometry.surfaceRect(col, row);
                const QString label = labelAt(col, row);
                QRect text;
                if (!label.isEmpty()) {
                    ++labelsSeen;
                    text = QRect(Placement::place(looks.TextPosition, surface,
                                                  QSize(metrics.horizontalAdvance(label), metrics.height())),
                                 QSize(metrics.horizontalAdvance(label), metrics.height()));
                    // A label touching the border reads as cut off: a few pixels stay free.
                    EXPECT_TRUE(surface.adjusted(kLabelPadding, 0, -kLabelPadding, 0).contains(text))
                        << "\"" << label.toStdString() << "\" in state " << k << " needs " << text.width() << " x "
                        << text.height() << " pixels, the button has " << surface.width() << " x " << surface.height();
                }
                const QString iconFile = model().keyIcons[size_t(k)].value(model().fillPosition(col, row));
                if (iconFile.isEmpty())
                    continue;
                const QImage icon = KeyIcon::scaled(KeyIcon::load(iconFile), looks.iconScale);
                if (icon.isNull())
                    continue; // no picture (a description in the icon field): nothing is drawn
                ++iconsSeen;
                // What the icon shows: its pixels other than the key colour.
                QRect drawn;
                for (int y = 0; y < icon.height(); ++y)
                    for (int x = 0; x < icon.width(); ++x)
                        if (icon.pixelColor(x, y) != keyColour)
                            drawn |= QRect(x, y, 1, 1);
                drawn.translate(Placement::place(looks.IconPosition, surface, icon.size()));
                EXPECT_TRUE(surface.contains(drawn)) << iconFile.toStdString() << " is cut off in state " << k;
                EXPECT_FALSE(drawn.intersects(text))
                    << iconFile.toStdString() << " lies over \"" << label.toStdString() << "\" in state " << k;
            }
    }
    EXPECT_GE(labelsSeen, 4 * 60);
    if (QString::fromLatin1(GetParam().file) == QLatin1String("Keys-Scan-En.txt")) {
        EXPECT_EQ(iconsSeen, 4 * 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedKeyboards,
                         ::testing::Values(ShippedKeyboard{"Keys-En.txt", false},
                                           ShippedKeyboard{"Keys-Qwerty-En.txt", true},
                                           ShippedKeyboard{"Keys-Scan-En.txt", true}),
                         [](const auto &info) {
                             return QString::fromLatin1(info.param.file).section('.', 0, 0).remove('-').toStdString();
                         });

} // namespace
