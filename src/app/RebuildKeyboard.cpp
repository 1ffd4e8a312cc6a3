// RebuildKeyboard: the one operation that applies the settings to the keyboard and every
// window. Its steps run in a fixed order; each component's step is a call into it.
#include "TfmKeyboard.h"

#include "actions/TfmMemo.h"
#include "app/log/Log.h"
#include "keyboard/KeyboardBuilder.h"
#include "keyboard/TfmMainIcon.h"
#include "prediction/TfmSuggestion.h"
#include "selection/TProgressPanel.h"
#include "selection/TfmBar.h"
#include "settings/ApplyingSettings.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QLayout>
#include <QPlainTextEdit>

void TfmKeyboard::RebuildKeyboard(const QString &fileName)
{
    SettingsStore &store = settings();
    const auto log = [](const QString &text) { WriteLog(text); };
    ApplyingSettings = 100;
    m_rebuilding = true;

    // The user's text is safe in the current-work file before anything else changes.
    fmMemo->saveCurrentWork();

    QuickPickPending = false;
    applyLanguageSetting();
    fmMemo->stopAutoSave();
    Model.CurCol = 0;
    Model.CurRow = 0;
    KeyboardReady = false;

    // Keys, pronunciations and icons.
    KeyboardBuilder::loadKeys(Model, KeyboardBuilder::sourcesFromSettings(store, fileName), log);

    // Timing of the selection engine, the repaint delay, the grid and the auto-save period.
    applySelectionSettings();
    m_repaintThrottle.setDelay(store.GetParamInt(85));
    KeyboardBuilder::readGrid(Model, store, log);
    fmMemo->applyAutoSaveSetting();

    applyParamSeparator();
    fmMemo->loadCurrentWork();

    // The keyboard window's place and size; the keys are then fitted to it.
    FitToWindow = store.GetParamInt(41) == 1;
    const int w = store.GetParamInt(44);
    const int h = store.GetParamInt(45);
    move(store.GetParamInt(42), store.GetParamInt(43));
    if (w > 0 && h > 0)
        resize(w, h);
    if (FitToWindow)
        fitKeyboardToWindow();

    buildKeyboardPictures();
    KeyboardReady = true;

    // The current-button window is shown on request and hidden otherwise.
    if (store.GetParamStr(161) == QLatin1String("1"))
        fmMainIcon->show();
    else if (fmMainIcon->isVisible())
        fmMainIcon->hide();
    applyCurrentButtonLooks();

    fmMemo->applyColours();
    centreGazeMarker();

    // Secondary windows in their places.
    fmMemo->applyBounds();
    fmMemo->setVisible(store.GetParamInt(101) == 1);
    fmMainIcon->applyBounds();
    fmSuggestion->applyBounds();
    loadSuggestionSettings();
    fmSuggestion->setVisible(store.GetParamInt(201) == 1);
    fmBar->applyBounds();
    fmBar->hide();

    placeProgressBar();
    applyWindowBorders(store.GetParamInt(22) == 1);
    acDisplayFormBorders->setChecked(store.GetParamInt(22) == 1);

    applySwitchKeys();
    restoreSelectorMode();
    m_rebuilding = false;
}

void TfmKeyboard::placeProgressBar()
{
    SettingsStore &store = settings();
    const QString location = store.GetParamStr(131);
    const int height = store.GetParamInt(136);
    auto hostIn = [this](QWidget *host, int barHeight) {
        QWidget *target = host == this ? centralWidget() : host;
        if (Panel1->parentWidget() != target) {
            Panel1->setParent(target);
            if (!target->layout())
                new QVBoxLayout(target);
            if (target == fmMainIcon || target == fmBar)
                target->layout()->setContentsMargins(0, 0, 0, 0);
            target->layout()->addWidget(Panel1);
        }
        if (barHeight >= 0)
            Panel1->setFixedHeight(barHeight);
        else
            Panel1->setMinimumHeight(0), Panel1->setMaximumHeight(QWIDGETSIZE_MAX);
    };
    if (location == QLatin1String("0")) {
        hostIn(this, height);
        Panel1->hide();
    } else if (location == QLatin1String("1")) {
        hostIn(this, height);
        Panel1->show();
    } else if (location == QLatin1String("2")) {
        hostIn(fmBar, -1);
        fmBar->show();
        Panel1->show();
    } else if (location == QLatin1String("3")) {
        hostIn(fmMainIcon, height);
        Panel1->show();
    }
    // In this window the bar lies over the bottom of a keyboard picture too tall for it.
    if (Panel1->parentWidget() == centralWidget())
        Panel1->raise();
}
