/*
 * Runs the main keyboard window from start to close: it creates the child windows, loads the
 * profile, has the keyboard built and painted, and writes window bounds back to numbered settings
 * on move, resize and close. The store belongs to FormSettings and is reached through settings(),
 * so that form has to exist before the other windows are made. ApplyingSettings gates the
 * write-back, and only at zero do bounds reach the store. m_rebuilding separately keeps a resize
 * raised by a rebuild from starting another.
 */
#include "TfmKeyboard.h"

#include "app/log/Log.h"
#include "app/log/ProgramFolder.h"

#include "actions/TfmMemo.h"
#include "keyboard/TfmMainIcon.h"
#include "prediction/TfmSuggestion.h"
#include "selection/TProgressPanel.h"
#include "selection/TfmBar.h"
#include "settings/ApplyingSettings.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsStore.h"
#include "settings/TFormSettings.h"
#include "update/InstallationId.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

TfmKeyboard::TfmKeyboard(const QStringList &arguments, const QString &programFile, const QString &startDir)
    : m_programFile(programFile)
    , m_startDir(startDir)
{
    // Runs last, since it reads both members set above.
    FormCreate(arguments);
}

TfmKeyboard::~TfmKeyboard() = default;

// Valid only once FormCreate has made FormSettings, which is dereferenced unchecked.
SettingsStore &TfmKeyboard::settings()
{
    return FormSettings->store();
}

void TfmKeyboard::FormCreate(const QStringList &arguments)
{
    m_resizeCounter = 0;
    SelectSoundPlayed = false;
    RejectSoundPlayed = false;
    // Any value but zero counts as applying, so the move and resize events of the start-up write
    // nothing to the store.
    ApplyingSettings = 100;
    setAttribute(Qt::WA_StaticContents); // the keyboard is painted from off-screen pictures

    ProfileFileName = ProgramFolder::profileFromArguments(arguments, m_startDir);

    // The file name has to be set before the first WriteLog, just below.
    Log::setFileName(ProgramFolder::logFileName(m_programFile));
    WriteLog(QStringLiteral("Start"));

    setWindowTitle(QStringLiteral("Clavimo"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch takes the spare height and so keeps Panel1 at the bottom edge.
    layout->addStretch(1);
    Panel1 = new TProgressPanel(central);
    layout->addWidget(Panel1);
    setCentralWidget(central);
    createKeyboardImage(central);

    createActions();
    createMenu();
    acMouse->setChecked(true);
    SelectorMode = 0;

    // Comes first among the forms because settings(), passed to each of the others, reads through
    // it.
    FormSettings = new TFormSettings(this);
    fmMemo = new TfmMemo(settings(), this);
    fmMainIcon = new TfmMainIcon(settings(), this);
    fmBar = new TfmBar(settings(), this);
    fmSuggestion = new TfmSuggestion(settings(), this);
    fmBar->hide();
    fmMainIcon->hide();
    FormSettings->hide();
    fmMemo->hide();
    fmSuggestion->hide();

    // The user's text goes to the current-work file before anything replaces the settings.
    settings().beforeLoad = [this] { fmMemo->saveCurrentWork(); };
    // Computed once and captured by value, so every later call of the hook gives the same id.
    const QString installationId = InstallationId::compute();
    settings().installationId = [installationId] { return installationId; };

    KeyboardReady = false;
    FitToWindow = false;

    // Still empty when the arguments named no profile; the default name is then also the one
    // FormClose saves to.
    if (ProfileFileName.isEmpty())
        ProfileFileName = ProgramFolder::defaultProfileName(m_programFile);
    // Loaded only after both hooks are set and fmMemo exists, since beforeLoad uses it.
    settings().LoadProfileFile(ProfileFileName);

    ScaleX = 1.0;
    ScaleY = 1.0;
    RebuildKeyboard();
    RepaintKeyboard(false);
    // winId creates the native window if there is none yet.
    MainWindowHandle = quint64(winId());
}

void TfmKeyboard::closeEvent(QCloseEvent *event)
{
    // Saving comes before quit, while the windows still show the state to be recorded.
    FormClose();
    event->accept();
    QCoreApplication::quit();
}

// Derived from what is on screen, not from setting 131, which FormClose fills with the result.
// fmBar is asked first; Panel1 hidden in its window gives "0".
QString TfmKeyboard::progressBarLocation() const
{
    if (fmBar->isVisible())
        return QStringLiteral("2");
    if (Panel1->isVisibleTo(Panel1->window()) && Panel1->window() == fmMainIcon)
        return QStringLiteral("3");
    if (Panel1->isVisibleTo(Panel1->window()) && Panel1->window() == this)
        return QStringLiteral("1");
    return QStringLiteral("0");
}

void TfmKeyboard::FormClose()
{
    SettingsStore &store = settings();
    // A close while settings are being applied leaves the profile as it was, so half-applied
    // bounds are not saved; the text is still written below.
    if (ApplyingSettings == 0) {
        // In Qt x() and y() include the window frame while width() and height() do not, the same
        // convention that move and resize take.
        store.SetParamInt(42, x());
        store.SetParamInt(43, y());
        store.SetParamInt(44, width());
        store.SetParamInt(45, height());
        fmMemo->writeBounds();
        store.SetParamStr(101, fmMemo->isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
        fmMainIcon->writeBounds();
        store.SetParamStr(161, fmMainIcon->isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
        fmBar->writeBounds();
        store.SetParamStr(131, progressBarLocation());
        fmSuggestion->writeBounds();
        store.SetParamStr(201, fmSuggestion->isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
        // Saved last, once every window has put its bounds and visibility into the store.
        store.SaveProfileFile(ProfileFileName);
    }
    // Written even when empty: the file always mirrors the output window at close.
    fmMemo->saveCurrentWorkAtClose();
    WriteLog(QStringLiteral("Close"));
}

void TfmKeyboard::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    FormChangeBounds();
}

void TfmKeyboard::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfmKeyboard::FormChangeBounds()
{
    if (ApplyingSettings != 0)
        return;
    settings().SetParamInt(42, x());
    settings().SetParamInt(43, y());
}

void TfmKeyboard::FormResize()
{
    clearIdleBar();
    if (ApplyingSettings == 0) {
        // Stored ahead of the rebuild below, so that the store already holds the new size by then.
        settings().SetParamInt(44, width());
        settings().SetParamInt(45, height());
    }
    // The first resize comes from showing the window; only later ones refit the keys. A
    // resize raised by a rebuild placing this window needs no rebuild of its own: that
    // rebuild fits the keys to the new size right after.
    if (FitToWindow && m_resizeCounter > 0 && !m_rebuilding) {
        RebuildKeyboard();
        RepaintKeyboard(true);
    }
    // Raised after the test, so the first resize sees 0 and the second sees 1.
    ++m_resizeCounter;
}

void TfmKeyboard::ForceHiddenSettings()
{
    for (const auto &hidden : SettingsDefaults::hiddenSettings())
        settings().SetParamStr(hidden.line, QString::fromUtf8(hidden.value));
}

// Drops the earlier fit and scales, forces the hidden settings and only then rebuilds, so that the
// rebuild finds them in place. With settings 46 and 47 at 10 and 5 the log reads "10x5 cells".
void TfmKeyboard::acRepaintExecute()
{
    KeyboardReady = false;
    FitToWindow = false;
    ScaleX = 1.0;
    ScaleY = 1.0;
    ForceHiddenSettings();
    RebuildKeyboard();
    RepaintKeyboard(false);
    WriteLog(QStringLiteral("Re-paint keyboard (") + settings().GetParamStr(46) + QLatin1Char('x')
             + settings().GetParamStr(47) + QStringLiteral(" cells)"));
}
