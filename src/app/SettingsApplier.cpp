/*
 * Brings the keyboard model, the keyboard window and the secondary windows in line with the
 * settings store. RebuildKeyboard is the centre: setCurrent reaches it through reloadKeyboard, and
 * a resize of the keyboard window enters it again when fitting is on. The store reads as being
 * applied from beginApplying until keyboardRepainted, so a rebuild has to be followed by a
 * repaint, as both callers here do. m_rebuilding covers the shorter span of the rebuild itself and
 * keeps a resize raised inside it from starting another.
 */
#include "SettingsApplier.h"

#include "CommandController.h"
#include "KeyboardWindow.h"
#include "MainMenu.h"
#include "SelectionController.h"

#include "actions/KeyExecutor.h"
#include "actions/OutputWindow.h"
#include "core/Log.h"
#include "settings/BoundsKeepingWindow.h"
#include "keyboard/CurrentButtonWindow.h"
#include "keyboard/KeyboardModel.h"
#include "localisation/Localisation.h"
#include "prediction/SuggestionWindow.h"
#include "prediction/WordPrediction.h"
#include "selection/ProgressBar.h"
#include "selection/ProgressBarWindow.h"
#include "settings/SettingsDefaults.h"

#include <QGuiApplication>
#include <QScreen>

#include <QAction>
#include <QLayout>
#include <QVBoxLayout>

// The callbacks capture this and read m_parts when they run, so the object has to stay at one
// address. m_parts is declared before m_rebuild and is therefore filled first.
SettingsApplier::SettingsApplier(Parts parts)
    : m_parts(parts)
    , m_rebuild({parts.settings,
                 parts.model,
                 parts.executor,
                 parts.prediction,
                 {[this] { m_parts.selection.applySettings(); }, [this] { m_parts.selection.applySwitchKeys(); },
                  [this] { m_parts.selection.restoreSelectorMode(); }},
                 [](const QString &text) { WriteLog(text); },
                 [] {
                     // Asked anew at each call, as screens can come and go; without a primary
                     // screen the result is an invalid size of -1 by -1.
                     const QScreen *screen = QGuiApplication::primaryScreen();
                     return screen ? screen->virtualSize() : QSize();
                 }})
{}

void SettingsApplier::RebuildKeyboard(const QString &fileName)
{
    SettingsStore &store = m_parts.settings;
    KeyboardWindow &keyboard = m_parts.keyboardWindow;
    OutputWindow &output = m_parts.outputWindow;
    // A scope still held from an earlier rebuild is ended before the new one starts, so two
    // rebuilds without a repaint between them leave one scope, not two.
    beginApplying();
    m_rebuilding = true;

    // The user's text is safe in the current-work file before anything else changes.
    output.saveCurrentWork();

    // Captions changed at run time give way to the language table again (unless marked "#").
    m_parts.localisation.ApplyLanguageSetting();
    output.stopAutoSave();
    m_rebuild.begin();

    // Keys, pronunciations and icons, the timing of the selection engine and the grid; then the
    // repaint delay and the auto-save period.
    m_rebuild.loadKeyboard(fileName);
    keyboard.repaintThrottle().setDelay(store.GetParamInt(Setting::RepaintDelay));
    output.applyAutoSaveSetting();

    m_parts.commands.applyParamSeparator();
    // Second half of the round trip begun by saveCurrentWork at the top: the text comes back from
    // the file once the keyboard and the separator are set.
    output.loadCurrentWork();

    // The keyboard window's place and size; the keys are then fitted to it.
    m_fitToWindow = store.GetParamInt(Setting::FitToWindow) == 1;
    const int w = store.GetParamInt(Setting::KeyboardWidth);
    const int h = store.GetParamInt(Setting::KeyboardHeight);
    keyboard.move(store.GetParamInt(Setting::KeyboardLeft), store.GetParamInt(Setting::KeyboardTop));
    // A stored width or height of zero or less leaves the window at its present size.
    if (w > 0 && h > 0)
        keyboard.resize(BoundsKeepingWindow::boundedByScreens(QSize(w, h), keyboard.windowTitle()));
    // Has to follow the resize, because the fit measures the client area the window has now.
    if (m_fitToWindow)
        fitKeyboardToWindow();

    // The pictures come after the fit, which may still change the geometry they are drawn from.
    keyboard.buildKeyboardPictures();
    m_rebuild.markReady();

    // The current-button window is shown on request and hidden otherwise.
    CurrentButtonWindow &currentButton = m_parts.currentButtonWindow;
    if (store.GetParamStr(Setting::CurrentButtonVisible) == QLatin1String("1"))
        currentButton.show();
    else if (currentButton.isVisible())
        currentButton.hide();
    currentButton.applySettings();

    output.applyColours();

    // Secondary windows in their places.
    output.applyBounds();
    output.setVisible(store.GetParamInt(Setting::OutputVisible) == 1);
    currentButton.applyBounds();
    m_parts.suggestionWindow.applySettings();
    m_rebuild.loadVocabularies();
    m_parts.progressBarWindow.applyBounds();
    // Hidden first, because placeProgressBar shows this window again only for location "2".
    m_parts.progressBarWindow.hide();

    placeProgressBar();
    applyWindowBorders(store.GetParamInt(Setting::WindowBorders) == 1);
    m_parts.menu.bordersAction()->setChecked(store.GetParamInt(Setting::WindowBorders) == 1);

    m_rebuild.finish();
    // Only the guard against nested rebuilds ends here; the store goes on reading as being applied
    // until the repaint.
    m_rebuilding = false;
}

void SettingsApplier::reloadKeyboard(const QString &fileName)
{
    m_parts.model.KeyboardReady = false;
    // The fit state is cleared so that nothing of an earlier fit carries over. RebuildKeyboard
    // reads the setting again, so fitting comes back, with new scales, where it is switched on.
    m_fitToWindow = false;
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    RebuildKeyboard(fileName);
    m_parts.keyboardWindow.RepaintKeyboard(false);
    WriteLog(QStringLiteral("Re-paint keyboard (") + m_parts.settings.GetParamStr(Setting::ColumnCount)
             + QLatin1Char('x') + m_parts.settings.GetParamStr(Setting::RowCount) + QStringLiteral(" cells)"));
}

void SettingsApplier::setCurrent()
{
    // Forced before the reload, so that the rebuild already reads these values.
    ForceHiddenSettings();
    reloadKeyboard();
}

void SettingsApplier::ForceHiddenSettings()
{
    for (const auto &hidden : SettingsDefaults::hiddenSettings())
        m_parts.settings.SetParamStr(hidden.line, QString::fromUtf8(hidden.value));
}

void SettingsApplier::keyboardWindowResized()
{
    KeyboardWindow &keyboard = m_parts.keyboardWindow;
    m_parts.selection.engine().clearIdleBar();
    if (!m_parts.settings.isApplying()) {
        // Stored before the rebuild below, which reads both values back to size the window;
        // otherwise it would return to the old size.
        m_parts.settings.SetParamInt(Setting::KeyboardWidth, keyboard.width());
        m_parts.settings.SetParamInt(Setting::KeyboardHeight, keyboard.height());
    }
    // The first resize comes from showing the window; only later ones refit the keys. A
    // resize raised by a rebuild placing this window needs no rebuild of its own: that
    // rebuild fits the keys to the new size right after.
    if (m_fitToWindow && m_resizeCounter > 0 && !m_rebuilding) {
        RebuildKeyboard();
        keyboard.RepaintKeyboard(true);
    }
    ++m_resizeCounter;
}

// Fits the grid to the client area and takes the resulting scales through the two pointers. A bar
// in the keyboard window is subtracted first: a client height of 400 with a thickness of 20 leaves
// 380 for the rows.
void SettingsApplier::fitKeyboardToWindow()
{
    KeyboardModel &model = m_parts.model;
    const QSize client = m_parts.keyboardWindow.clientAreaSize();
    int available = client.height();
    if (m_parts.settings.GetParamStr(Setting::ProgressBarLocation) == QLatin1String("1"))
        available -= m_parts.settings.GetParamInt(Setting::ProgressBarThickness);
    // With no room to fit into, the configured sizes stay.
    model.Geometry.fit(model.ColCount, model.RowCount, client.width(), available, &m_scaleX, &m_scaleY);
}

QList<QWidget *> SettingsApplier::windows() const
{
    return {&m_parts.keyboardWindow, &m_parts.outputWindow, &m_parts.currentButtonWindow, &m_parts.suggestionWindow,
            &m_parts.progressBarWindow};
}

void SettingsApplier::applyWindowBorders(bool borders)
{
    for (QWidget *window : windows()) {
        // Skips windows already in the wanted state: with borders true and no frameless flag,
        // false equals false and nothing is touched.
        if (window->windowFlags().testFlag(Qt::FramelessWindowHint) == !borders)
            continue;
        // Read before the flag changes, because Qt hides a window when its flags are set. Windows
        // that were hidden stay hidden.
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::FramelessWindowHint, !borders);
        if (visible)
            window->show();
    }
}

QString SettingsApplier::progressBarLocation() const
{
    const ProgressBar *bar = m_parts.keyboardWindow.progressBar();
    if (m_parts.progressBarWindow.isVisible())
        return QStringLiteral("2");
    // isVisibleTo ignores whether the top-level window itself is shown, so a bar placed in a
    // hidden current-button window still counts as "3".
    if (bar->isVisibleTo(bar->window()) && bar->window() == &m_parts.currentButtonWindow)
        return QStringLiteral("3");
    if (bar->isVisibleTo(bar->window()) && bar->window() == &m_parts.keyboardWindow)
        return QStringLiteral("1");
    return QStringLiteral("0");
}

// Moves the single bar into the host chosen by the location setting. A value other than "0" to "3"
// leaves the bar where it is.
void SettingsApplier::placeProgressBar()
{
    SettingsStore &store = m_parts.settings;
    KeyboardWindow &keyboard = m_parts.keyboardWindow;
    ProgressBar *bar = keyboard.progressBar();
    const QString location = store.GetParamStr(Setting::ProgressBarLocation);
    const int height = store.GetParamInt(Setting::ProgressBarThickness);
    // A negative barHeight means the bar may stretch with its host; zero or more fixes it.
    auto hostIn = [&](QWidget *host, int barHeight) {
        QWidget *target = host == &keyboard ? keyboard.centralWidget() : host;
        if (bar->parentWidget() != target) {
            // setParent hides the widget, so each branch below that wants the bar seen calls show
            // afterwards.
            bar->setParent(target);
            if (!target->layout())
                new QVBoxLayout(target);
            if (target == &m_parts.currentButtonWindow || target == &m_parts.progressBarWindow)
                target->layout()->setContentsMargins(0, 0, 0, 0);
            target->layout()->addWidget(bar);
        }
        // setFixedHeight pins both the minimum and the maximum, so the stretching case has to
        // release both.
        if (barHeight >= 0)
            bar->setFixedHeight(barHeight);
        else
            bar->setMinimumHeight(0), bar->setMaximumHeight(QWIDGETSIZE_MAX);
    };
    if (location == QLatin1String("0")) {
        hostIn(&keyboard, height);
        bar->hide();
    } else if (location == QLatin1String("1")) {
        hostIn(&keyboard, height);
        bar->show();
    } else if (location == QLatin1String("2")) {
        hostIn(&m_parts.progressBarWindow, -1);
        m_parts.progressBarWindow.show();
        bar->show();
    } else if (location == QLatin1String("3")) {
        // The host is not shown here, unlike the bar's own window above: RebuildKeyboard decides
        // that from CurrentButtonVisible.
        hostIn(&m_parts.currentButtonWindow, height);
        bar->show();
    }
    // In the keyboard window the bar lies over the bottom of a keyboard picture too tall for it.
    if (bar->parentWidget() == keyboard.centralWidget())
        bar->raise();
}
