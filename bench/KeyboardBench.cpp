// Keyboard rebuild and repaint times: the built-in 10 x 7 keyboard, and a 100 x 100 keyboard
// whose every key has icons; one repaint of each through the keyboard window; the four
// whole-keyboard state pictures the export draws.
#include "app/Application.h"
#include "app/KeyboardWindow.h"
#include "app/SettingsApplier.h"
#include "fakes/OfflinePlatform.h"
#include "keyboard/CellPainter.h"
#include "keyboard/KeyboardBuilder.h"
#include "keyboard/KeyboardRenderer.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QTemporaryDir *g_folder = nullptr;

// A key file of 10000 keys; each names icons for the four states, drawn from eight pictures.
void writeIconKeyboard(const QString &folder)
{
    for (int i = 0; i < 8; ++i) {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::black);
        QPainter(&icon).fillRect(4, 4, 24 - i, 24 - i, QColor::fromHsv(i * 45, 255, 200));
        icon.save(QDir(folder).filePath(QStringLiteral("icon%1.png").arg(i)), "PNG");
    }
    QFile file(QDir(folder).filePath(QStringLiteral("Keys-Big.txt")));
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < 10000; ++i) {
        const QByteArray icon = "icon" + QByteArray::number(i % 8) + ".png";
        file.write("K" + QByteArray::number(i) + "##k#" + icon + "#" + icon + "#" + icon + "#" + icon + "#\r\n");
    }
}

void configure(SettingsStore &store, bool big)
{
    store.SetParamStr(Setting::KeyDefinitionFile,
                      big ? QStringLiteral("Keys-Big.txt") : QStringLiteral("no keyboard file"));
    store.SetParamStr(Setting::FitToWindow, QStringLiteral("0"));
    if (big) {
        store.SetParamStr(Setting::ColumnCount, QStringLiteral("100"));
        store.SetParamStr(Setting::RowCount, QStringLiteral("100"));
        store.SetParamStr(Setting::ButtonWidth, QStringLiteral("40"));
        store.SetParamStr(Setting::ButtonHeight, QStringLiteral("30"));
        store.SetParamStr(Setting::KeyStateFontSize, QStringLiteral("8"));
    }
}

// A rebuild as the keyboard window makes it and its first repaint: the blank picture, the icons
// scaled, every cell drawn once in its state.
void rebuild(benchmark::State &state, bool big)
{
    SettingsStore store;
    configure(store, big);
    KeyboardModel model;
    for (auto _ : state) {
        KeyboardBuilder::loadKeys(model, KeyboardBuilder::sourcesFromSettings(store, QString()));
        KeyboardBuilder::readGrid(model, store);
        KeyboardBuilder::assignCells(model);
        const KeyboardRenderer::Looks looks = KeyboardRenderer::looksFromSettings(store);
        QImage visible = KeyboardRenderer::blankPicture(model, looks);
        CellPainter cells(looks, visible.size());
        cells.prepareIcons(model);
        QPainter painter(&visible);
        for (int col = 0; col < model.ColCount; ++col)
            for (int row = 0; row < model.RowCount; ++row)
                cells.drawCell(painter, model, int(model.cell(col, row).state), col, row);
        painter.end();
        benchmark::DoNotOptimize(visible);
    }
    state.counters["cells"] = model.ColCount * model.RowCount;
}

void stateImages(benchmark::State &state, bool big)
{
    SettingsStore store;
    configure(store, big);
    KeyboardModel model;
    KeyboardBuilder::loadKeys(model, KeyboardBuilder::sourcesFromSettings(store, QString()));
    KeyboardBuilder::readGrid(model, store);
    KeyboardBuilder::assignCells(model);
    const KeyboardRenderer::Looks looks = KeyboardRenderer::looksFromSettings(store);
    for (auto _ : state) {
        auto images = KeyboardRenderer::buildStateImages(model, looks);
        benchmark::DoNotOptimize(images);
    }
}

void BM_Rebuild_10x7(benchmark::State &state)
{
    rebuild(state, false);
}
BENCHMARK(BM_Rebuild_10x7)->Unit(benchmark::kMillisecond);

void BM_Rebuild_100x100_Icons(benchmark::State &state)
{
    rebuild(state, true);
}
BENCHMARK(BM_Rebuild_100x100_Icons)->Unit(benchmark::kMillisecond);

void BM_ExportStateImages_10x7(benchmark::State &state)
{
    stateImages(state, false);
}
BENCHMARK(BM_ExportStateImages_10x7)->Unit(benchmark::kMillisecond);

// One forced repaint of the keyboard window. A scanning step moves the current key: two cells
// change. A full repaint changes every cell (a whole keyboard offered as a group and back).
void repaint(benchmark::State &state, bool big, bool everyCell)
{
    OfflinePlatform platform;
    Application app(QStringList{}, QDir(g_folder->path()).filePath(QStringLiteral("clavimo")), g_folder->path(),
                    platform.services());
    KeyboardWindow &window = app.keyboardWindow();
    configure(app.settings(), big);
    app.applier().RebuildKeyboard();
    KeyboardModel &model = app.model();
    window.RepaintKeyboard(true);
    int step = 0, group = 0;
    for (auto _ : state) {
        if (everyCell) {
            group = 1 - group;
            for (int col = 0; col < model.ColCount; ++col)
                for (int row = 0; row < model.RowCount; ++row)
                    model.cell(col, row).state = KeyState(group);
        } else {
            const int cells = model.ColCount * model.RowCount;
            model.cell(step % model.ColCount, (step / model.ColCount) % model.RowCount).state = KeyState::Normal;
            step = (step + 1) % cells;
            model.cell(step % model.ColCount, (step / model.ColCount) % model.RowCount).state = KeyState::Current;
        }
        window.RepaintKeyboard(true);
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = model.ColCount * model.RowCount;
}

void BM_Repaint_ScanStep_10x7(benchmark::State &state)
{
    repaint(state, false, false);
}
BENCHMARK(BM_Repaint_ScanStep_10x7)->Unit(benchmark::kMicrosecond);

void BM_Repaint_ScanStep_100x100(benchmark::State &state)
{
    repaint(state, true, false);
}
BENCHMARK(BM_Repaint_ScanStep_100x100)->Unit(benchmark::kMicrosecond);

void BM_Repaint_EveryCell_10x7(benchmark::State &state)
{
    repaint(state, false, true);
}
BENCHMARK(BM_Repaint_EveryCell_10x7)->Unit(benchmark::kMicrosecond);

void BM_Repaint_EveryCell_100x100(benchmark::State &state)
{
    repaint(state, true, true);
}
BENCHMARK(BM_Repaint_EveryCell_100x100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    // Relative names (key file, icons, log, profile) resolve in a program folder of our own.
    QDir::setCurrent(folder.path());
    writeIconKeyboard(folder.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
