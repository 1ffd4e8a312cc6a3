// Load Profile (F4) and Reset to Default on the real program parts: what they load is applied at
// once, to the keyboard's layout and colours and to the windows, not only kept in the settings.
#include "actions/OutputWindow.h"
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "fakes/OfflinePlatform.h"
#include "fakes/ScriptedSettingsDialogs.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsWindow.h"

#include "QtPrinters.h"
#include "TemporaryWorkFolder.h"

#include <QAction>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Checks that loading a profile and resetting to the defaults reach the running program, by
// comparing what its windows show before and after. The fixture starts an Application in a
// temporary folder on offline platform services, and scripted dialogs give the file name a user
// would choose. The test triggers the keyboard window's own actions, then gathers the model's
// size, a key's colour and the output window's state into one comparable value.
struct ProfileMenu : ::testing::Test {
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    std::unique_ptr<Application> app;
    ScriptedSettingsDialogs dialogs;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        app = std::make_unique<Application>(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());
        app->settingsWindow().setDialogs(&dialogs);
        app->show();
    }
    // The application was given the address of dialogs, which is declared after app and so would
    // be destroyed before it. Ending the application here keeps that pointer valid for as long as
    // it is held.
    void TearDown() override { app.reset(); }

    // Matches the whole caption and gives null when no action has it, so callers assert the result
    // before they use it.
    QAction *entry(const QString &caption)
    {
        for (QAction *action : app->keyboardWindow().actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

    // What the user sees of the settings this test changes.
    struct Shown {
        int columns, rows;
        QColor keySurface;
        bool outputVisible;
        QRect outputBounds;
        QColor outputBackground;
        bool operator==(const Shown &) const = default;
    };
    Shown shown()
    {
        const KeyboardModel &model = app->model();
        // The key colour is sampled one pixel right and one pixel down from this rectangle's
        // corner, inside the surface of the first key.
        const QRect surface = model.Geometry.surfaceRect(0, 0);
        OutputWindow &output = app->outputWindow();
        return {model.ColCount,
                model.RowCount,
                app->keyboardWindow().buildStateImages()[0].pixelColor(surface.topLeft() + QPoint(1, 1)),
                output.isVisible(),
                QRect(output.pos(), output.size()),
                output.editor->palette().color(QPalette::Base)};
    }
};

// GoogleTest finds this function through its argument's type, so a failed comparison prints
// readable values.
void PrintTo(const ProfileMenu::Shown &s, std::ostream *os)
{
    *os << s.columns << "x" << s.rows << " keys " << s.keySurface.name().toStdString() << " output "
        << (s.outputVisible ? "shown " : "hidden ") << s.outputBounds.x() << "," << s.outputBounds.y() << " "
        << s.outputBounds.width() << "x" << s.outputBounds.height() << " " << s.outputBackground.name().toStdString();
}

TEST_F(ProfileMenu, LoadProfileAndResetToDefaultApplyWhatTheyLoad)
{
    const Shown atStart = shown();
    // The profile below asks for 3 columns, so a start from 10 shows that the load changed the
    // layout.
    ASSERT_EQ(atStart.columns, 10);
    ASSERT_TRUE(atStart.outputVisible);

    SettingsStore other;
    other.SetParamInt(Setting::ColumnCount, 3);
    other.SetParamInt(Setting::RowCount, 2);
    other.SetParamStr(Setting::KeyStateSurfaceColor, QStringLiteral("123456"));
    other.SetParamInt(Setting::OutputVisible, 1);
    other.SetParamInt(Setting::OutputLeft, 210);
    other.SetParamInt(Setting::OutputTop, 320);
    other.SetParamInt(Setting::OutputWidth, 500);
    other.SetParamInt(Setting::OutputHeight, 150);
    other.SetParamStr(Setting::OutputBackgroundColor, QStringLiteral("FFEEDD"));
    ASSERT_TRUE(other.SaveProfileFile(dir.filePath("other.ini")));

    QAction *load = entry(QStringLiteral("Load Profile"));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->shortcut(), QKeySequence(Qt::Key_F4));
    dialogs.openPath = dir.filePath("other.ini");
    load->trigger();
    const Shown loaded{3, 2, QColor(0x12, 0x34, 0x56), true, QRect(210, 320, 500, 150), QColor(0xFF, 0xEE, 0xDD)};
    EXPECT_EQ(shown(), loaded);
    EXPECT_EQ(app->profileFileName(), dir.filePath("other.ini"));

    // A profile that hides the output window hides it.
    other.SetParamInt(Setting::OutputVisible, 0);
    // The store still holds the rest of the first profile, so visibility is the only setting that
    // differs between the two files.
    ASSERT_TRUE(other.SaveProfileFile(dir.filePath("hidden.ini")));
    dialogs.openPath = dir.filePath("hidden.ini");
    load->trigger();
    EXPECT_FALSE(app->outputWindow().isVisible());

    QAction *reset = entry(QStringLiteral("Reset to Default"));
    ASSERT_NE(reset, nullptr);
    // The output window is hidden at this point, so equality with atStart needs it shown again,
    // besides the old layout, bounds and colours.
    reset->trigger();
    EXPECT_EQ(shown(), atStart);
}

} // namespace
