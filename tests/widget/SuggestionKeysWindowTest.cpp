// Suggestion keys on the real keyboard window: their labels follow the list at once, and only
// their cells are drawn again.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/MainMenu.h"
#include "app/SettingsApplier.h"
#include "actions/OutputText.h"
#include "actions/OutputWindow.h"
#include "fakes/OfflinePlatform.h"
#include "keyboard/KeyboardModel.h"
#include "keyboard/KeyboardView.h"
#include "prediction/WordPrediction.h"
#include "settings/SettingsStore.h"

#include "TestFiles.h"

#include "TemporaryWorkFolder.h"

#include <QAction>
#include <QApplication>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Pixels that differ between two pictures of one size, inside and outside some cells.
struct Changes {
    int inside = 0;
    int outside = 0;
};

Changes changesBetween(const QImage &before, const QImage &after, const QList<QRect> &cells)
{
    Changes changes;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            const bool inCells = std::any_of(cells.begin(), cells.end(), [&](const QRect &c) { return c.contains(x, y); });
            ++(inCells ? changes.inside : changes.outside);
        }
    return changes;
}

TEST(SuggestionKeysWindow, LabelsFollowTheListAndOnlyTheirCellsRepaint)
{
    TemporaryWorkFolder dir;
    OfflinePlatform platform;
    writeAll(dir.filePath("keys.txt"), QString::fromUtf8("a##a#\r\n…#SUGGESTION,1#\r\nb##b#\r\n…#SUGGESTION,2#\r\n").toUtf8());
    writeAll(dir.filePath("words.txt"), "like\r\nline\r\nlive\r\n");
    Application app(QStringList{}, dir.filePath("clavimo"), dir.path(), platform.services());
    SettingsStore &settings = app.settings();
    settings.SetParamStr(Setting::KeyDefinitionFile, dir.filePath("keys.txt"));
    settings.SetParamStr(Setting::MainVocabularyFile, dir.filePath("words.txt"));
    settings.SetParamStr(Setting::ColumnCount, "4");
    settings.SetParamStr(Setting::RowCount, "1");
    settings.SetParamStr(Setting::FitToWindow, "0");
    settings.SetParamInt(Setting::SuggestionRanking, 0);
    app.applier().setCurrent();
    // Click mode: no scanning highlight moves over the keys while the test looks.
    app.menu().modeAction(SelectorMode::Click)->trigger();
    app.keyboardWindow().show();
    app.keyboardWindow().RepaintKeyboard(true); // every key on screen before the list changes
    QApplication::processEvents();
    KeyboardModel &model = app.model();
    ASSERT_EQ(model.keyLabels, (QStringList{"a", "…", "b", "…"}));
    const QList<QRect> suggestionCells{model.Geometry.CellRect(1, 0), model.Geometry.CellRect(3, 0)};

    const QImage before = app.keyboardWindow().keyboardView()->picture().copy();
    OutputText &output = app.outputWindow().output();
    output.setText(QStringLiteral("I li"));
    output.setSelStart(4);
    app.prediction().RefreshSuggestions();
    QApplication::processEvents();
    EXPECT_EQ(model.keyLabels, (QStringList{"a", "like", "b", "line"}));
    const Changes shown = changesBetween(before, app.keyboardWindow().keyboardView()->picture(), suggestionCells);
    EXPECT_GT(shown.inside, 0) << "the words are drawn on their keys";
    EXPECT_EQ(shown.outside, 0) << "no other key is drawn again";

    // The first key puts its word and a space in; with no letter typed, the file order offers
    // nothing and the keys show their own labels again.
    app.RunCommand(QStringLiteral("SUGGESTION,1"));
    QApplication::processEvents();
    EXPECT_EQ(output.text(), "I like ");
    EXPECT_EQ(model.keyLabels, (QStringList{"a", "…", "b", "…"}));
    const Changes back = changesBetween(before, app.keyboardWindow().keyboardView()->picture(), suggestionCells);
    EXPECT_EQ(back.inside + back.outside, 0) << "the keys look as they did before the list";
}

} // namespace
