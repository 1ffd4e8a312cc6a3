#include "Application.h"

#include "AfterFirstPaint.h"
#include "CommandController.h"
#include "KeyboardWindow.h"
#include "MainMenu.h"
#include "SelectionController.h"
#include "SettingsApplier.h"
#include "WindowFocus.h"

#include "actions/DesktopSender.h"
#include "actions/KeyExecutor.h"
#include "actions/OutputWindow.h"
#include "core/BuildInfo.h"
#include "actions/SpeechVoice.h"
#include "core/Log.h"
#include "core/ProgramFolder.h"
#include "core/TerminationSignals.h"
#include "platform/InputBackend.h"
#include "keyboard/CurrentButtonWindow.h"
#include "keyboard/KeyboardView.h"
#include "localisation/Localisation.h"
#include "localisation/WindowCaptions.h"
#include "keyboard/KeyboardExport.h"
#include "prediction/SuggestionWindow.h"
#include "prediction/WordPrediction.h"
#include "actions/SuggestionKeys.h"
#include "selection/ClockTimingFile.h"
#include "session/KeyKinds.h"
#include "selection/ProgressBarWindow.h"
#include "settings/SettingsDialogs.h"
#include "settings/SettingsTableModel.h"
#include "settings/SettingsWindow.h"
#include "update/AboutWindow.h"
#include "update/CheckForUpdate.h"
#include "update/InstallationId.h"
#include "update/UpdateReply.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QFontDialog>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <algorithm>

Application::Application(const QStringList &arguments, const QString &programFile, const QString &startDir,
                         PlatformServices platform)
    : m_platform(platform)
    , m_settings(&WriteLog)
    , m_programFile(programFile)
{
    m_profileFileName = ProgramFolder::profileFromArguments(arguments, startDir);
    Log::setFileName(ProgramFolder::logFileName(m_programFile));
    WriteLog(QStringLiteral("Start"));

    m_keyboardWindow = new KeyboardWindow(m_model, m_settings, m_clock);
    m_menu = new MainMenu(*m_keyboardWindow);

    m_settingsWindow = new SettingsWindow(m_settings, m_keyboardWindow);
    m_outputWindow = new OutputWindow(m_settings, m_keyboardWindow);
    m_currentButtonWindow = new CurrentButtonWindow(m_settings, m_model, m_keyboardWindow);
    m_progressBarWindow = new ProgressBarWindow(m_settings, m_keyboardWindow);
    m_suggestionWindow = new SuggestionWindow(m_settings, m_keyboardWindow);
    for (QWidget *window : {static_cast<QWidget *>(m_progressBarWindow), static_cast<QWidget *>(m_currentButtonWindow),
                            static_cast<QWidget *>(m_settingsWindow), static_cast<QWidget *>(m_outputWindow),
                            static_cast<QWidget *>(m_suggestionWindow)})
        window->hide();

    // One voice for the whole run: its worker opens the speech outputs once the keyboard is on
    // screen (see show()), or at the first request if that comes first.
    m_speech = std::make_unique<SpeechVoice>(m_settings,
                                             m_platform.speechOutputs ? m_platform.speechOutputs() : SpeechOutputs{});
    // A logout's SIGTERM during a synchronous SPEAK closes the program at once, text saved.
    m_speech->setGiveUpWaiting(&TerminationSignals::arrived);
    // One desktop sender for the whole run; it gives the focus back to the keyboard window.
    m_sender = std::make_unique<DesktopSender>(m_platform.input);
    m_prediction =
        std::make_unique<WordPrediction>(m_settings, m_outputWindow->output(), QFileInfo(m_programFile).absolutePath());
    // The model is read once the keyboard is on screen (see show()).
    m_prediction->holdModelLoading();
    m_prediction->changed = [this] {
        m_suggestionWindow->showSuggestions(m_prediction->suggestions());
        m_suggestionWindow->showCurrentWord(m_prediction->currentWord());
        // The suggestion keys' labels follow the list at once; only their cells repaint.
        if (m_commands)
            m_keyboardWindow->redrawKeys(
                SuggestionKeys::applyLabels(m_model, SuggestionKeys::find(m_model, m_commands->paramSeparator()),
                                            m_prediction->suggestedWords()));
    };
    m_outputWindow->RefreshSuggestions = [this] { m_prediction->RefreshSuggestions(); };
    m_executor = std::make_unique<KeyExecutor>(m_model, m_settings, m_outputWindow->output(),
                                               [this](const QString &command) { RunCommand(command); });
    m_executor->setSuggestions(m_prediction.get());
    // The shift is shown where the user looks: up arrow once, caps-lock arrow while locked.
    m_executor->shiftChanged = [this](KeyExecutor::Shift shift) {
        m_keyboardWindow->setCaptionMark(shift == KeyExecutor::Shift::Once         ? QStringLiteral("\u21E7")
                                             : shift == KeyExecutor::Shift::Locked ? QStringLiteral("\u21EA")
                                                                                   : QString());
    };
    m_commands = std::make_unique<CommandController>(CommandController::Parts{
        m_settings, *m_outputWindow, *m_sender, *m_speech, *m_executor, *m_keyboardWindow,
        [this]() -> SettingsApplier & { return *m_applier; }, [this] { m_selection->engine().pressLost(); },
        [this] { m_menu->targetPickAction()->trigger(); },
        [this](const QString &fileName) { m_profileFileName = fileName; }, *m_prediction, m_platform.sound});
    m_selection = new SelectionController(SelectionController::Parts{
        *m_keyboardWindow, *m_menu, *m_currentButtonWindow, m_model, m_settings, m_clock, m_platform, *m_executor,
        *m_sender, *m_speech, [this](const QString &command) { RunCommand(command); },
        [this](quint64 window) { m_commands->setTargetWindow(window); },
        [this](const QList<int> &keys, bool unknownMarked) {
            return m_prediction->keyProbabilities(offeredTexts(keys), unknownMarked
                                                                          ? WordPrediction::OtherKeys::Unknown
                                                                          : WordPrediction::OtherKeys::SmallShare);
        },
        [this](const QList<int> &keys) { return keyKindsOf(offeredTexts(keys)); }});
    m_selection->inputArrived = [this] { m_outputWindow->noteInput(); };
    m_clockTiming = std::make_unique<ClockTimingFile>(m_selection->engine().pressDensity(),
                                                      QFileInfo(m_programFile).absolutePath());
    // The secondary windows pass their keys on; the output window does not.
    for (QWidget *window : {static_cast<QWidget *>(m_progressBarWindow), static_cast<QWidget *>(m_currentButtonWindow),
                            static_cast<QWidget *>(m_suggestionWindow)})
        m_selection->forwardKeysOf(window);
    setUpLocalisation();
    m_applier = std::make_unique<SettingsApplier>(SettingsApplier::Parts{
        m_settings, m_model, *m_keyboardWindow, *m_menu, *m_outputWindow, *m_currentButtonWindow, *m_progressBarWindow,
        *m_suggestionWindow, *m_prediction, *m_selection, *m_executor, *m_commands, *m_localisation});
    m_applier->beginApplying();

    connect(m_keyboardWindow, &KeyboardWindow::repainted, this, [this] { m_applier->keyboardRepainted(); });
    connect(m_keyboardWindow, &KeyboardWindow::moved, this, &Application::keepKeyboardBounds);
    connect(m_keyboardWindow, &KeyboardWindow::resized, this, [this] { m_applier->keyboardWindowResized(); });
    connect(m_keyboardWindow, &KeyboardWindow::closing, this, &Application::closeKeyboard);
    wireMenu();

    // The user's text goes to the current-work file before anything replaces the settings;
    // from then until the next repaint the settings read as being applied.
    m_settings.beforeLoad = [this] {
        m_applier->beginApplying();
        m_outputWindow->saveCurrentWork();
    };
    // Every load applies the language the loaded settings name, and the clock timing learned
    // under the loaded profile.
    m_settings.afterLoad = [this] {
        m_localisation->ApplyLanguageSetting();
        m_clockTiming->useProfile(m_profileFileName);
    };
    const QString installationId = InstallationId::compute();
    m_settings.installationId = [installationId] { return installationId; };

    if (m_profileFileName.isEmpty())
        m_profileFileName = ProgramFolder::defaultProfileName(m_programFile);
    m_settings.LoadProfileFile(m_profileFileName);

    m_applier->RebuildKeyboard();
    m_keyboardWindow->RepaintKeyboard(false);
    m_sender->setMainWindow(quint64(m_keyboardWindow->winId()));
    m_sender->isOwnWindow = [](quint64 window) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [window](QWidget *w) {
            return w->internalWinId() != 0 && quint64(w->internalWinId()) == window;
        });
    };
    m_sender->beforeClick = [this] { m_keyboardWindow->ignoreInjectedClick(); };
    m_sender->focusReturned = [this] { m_selection->focusReturned(); };

    // The counters live in the default profile, whichever profile the run uses. The start-up
    // request runs in the background: the keyboard works while the service is slow.
    m_usage.read(ProgramFolder::defaultProfileName(m_programFile));
    const QString endpoint = UpdateReply::endpoint();
    if (!endpoint.isEmpty())
        m_updateRequestUrl =
            UpdateReply::requestUrl(endpoint, BuildInfo::version(), m_usage.usageText(), installationId);
    // The About window is made when first shown, unless the start-up request needs it now.
    if (!m_updateRequestUrl.isEmpty())
        aboutWindow().buildText();
}

AboutWindow &Application::aboutWindow()
{
    if (!m_aboutWindow) {
        m_aboutWindow = new AboutWindow(m_keyboardWindow);
        m_aboutWindow->setRequestUrl(m_updateRequestUrl);
    }
    return *m_aboutWindow;
}

Application::~Application()
{
    // The windows hold references into this object's parts: they go first, and nothing calls
    // back into them on the way.
    m_outputWindow->RefreshSuggestions = nullptr;
    m_prediction->changed = nullptr;
    delete m_keyboardWindow;
}

void Application::show()
{
    // The sound and speech libraries are loaded and their servers connected by their workers,
    // and the language model is read, once the first keyboard picture is on screen: none of it
    // delays that picture, and a cue or a request before then starts its worker itself.
    new AfterFirstPaint(*m_keyboardWindow->keyboardView(), kServicesLongestWaitMs, [this] {
        m_platform.sound.prepare();
        m_speech->start();
        m_prediction->releaseModelLoading();
    });
    m_keyboardWindow->show();
    // Once at start, so that the function keys work before the first click.
    giveFocusWhenShown(*m_keyboardWindow, m_platform.input);
}

void Application::bringToFront()
{
    m_keyboardWindow->showNormal();
    m_keyboardWindow->raise();
    giveFocusWhenShown(*m_keyboardWindow, m_platform.input);
}

void Application::close()
{
    m_keyboardWindow->close();
}

void Application::finishRun()
{
    const QString profile = ProgramFolder::defaultProfileName(m_programFile);
    // Reported on standard error: the log's last line of a run stays "Close".
    if (!m_usage.write(profile))
        qWarning("clavimo: cannot write the usage counters to %s", qPrintable(profile));
}

void Application::RunCommand(const QString &command)
{
    m_commands->RunCommand(command);
}

void Application::wireMenu()
{
    MainMenu &menu = *m_menu;
    connect(&menu, &MainMenu::aboutRequested, this, [this] { aboutWindow().exec(); });
    connect(&menu, &MainMenu::checkForUpdateRequested, this,
            [this] { CheckForUpdate::run(m_keyboardWindow, m_updateRequestUrl); });
    connect(&menu, &MainMenu::setCurrentRequested, this, [this] { m_applier->setCurrent(); });
    connect(&menu, &MainMenu::loadFromFileRequested, this, &Application::loadFromFile);
    connect(&menu, &MainMenu::saveToFileRequested, this, &Application::saveToFile);
    connect(&menu, &MainMenu::loadProfileRequested, this, [this] {
        loadFromFile();
        m_applier->setCurrent(); // also after a cancelled dialog: the keyboard is always consistent
    });
    connect(&menu, &MainMenu::resetToDefaultRequested, this, [this] {
        m_settings.LoadProfileFile(QStringLiteral("reset_to_default_if_file_not_found"));
        m_applier->setCurrent();
    });
    connect(&menu, &MainMenu::forgetLearntWordsRequested, this, &Application::forgetLearntWords);
    connect(&menu, &MainMenu::bordersToggled, this, [this](bool borders) {
        QAction *mouse = m_menu->mouseAction();
        const bool mouseSelection = mouse->isChecked();
        m_settings.SetParamInt(Setting::WindowBorders, borders ? 1 : 0);
        m_applier->applyWindowBorders(borders);
        mouse->setChecked(mouseSelection);
    });
    connect(&menu, &MainMenu::settingsWindowRequested, this, [this] {
        m_settingsWindow->show();
        m_settingsWindow->raise();
        m_settingsWindow->activateWindow();
        giveFocusWhenShown(*m_settingsWindow, m_platform.input);
    });
    connect(m_settingsWindow, &SettingsWindow::hidden, this, [this] {
        if (m_keyboardWindow->isVisible())
            m_platform.input.activateWindow(quint64(m_keyboardWindow->winId()));
    });
    connect(&menu, &MainMenu::outputWindowRequested, this, [this] {
        m_outputWindow->show();
        m_outputWindow->raise();
    });
    connect(&menu, &MainMenu::mouseSelectionToggled, this, [this] { m_keyboardWindow->RepaintKeyboard(false); });
    connect(&menu, &MainMenu::languageFileRequested, this, &Application::chooseLanguageFile);
    connect(&menu, &MainMenu::languageRequested, this, [this](LanguageTable::Language language) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_localisation->setLanguage(language);
        QGuiApplication::restoreOverrideCursor();
    });
    connect(&menu, &MainMenu::languageDumpRequested, this, &Application::dumpCurrentLanguage);
    // The settings window's Action menu runs the keyboard window's own entries.
    connect(m_settingsWindow, &SettingsWindow::loadProfileRequested, &menu, &MainMenu::loadProfileRequested);
    connect(m_settingsWindow, &SettingsWindow::setCurrentRequested, &menu, &MainMenu::setCurrentRequested);
    connect(m_settingsWindow, &SettingsWindow::resetToDefaultRequested, &menu, &MainMenu::resetToDefaultRequested);
    connect(&menu, &MainMenu::outputFontRequested, this, &Application::showOutputFontDialog);
    connect(&menu, &MainMenu::exportBitmapsRequested, this, &Application::exportKeyboards);
    connect(&menu, &MainMenu::exitRequested, m_keyboardWindow, &QWidget::close);
}

void Application::loadFromFile()
{
    const QString path = m_settingsWindow->askProfileToOpen();
    if (path.isEmpty())
        return;
    m_profileFileName = path;
    WriteLog(path);
    m_settings.LoadProfileFile(path);
}

void Application::saveToFile()
{
    const QString path = m_settingsWindow->askProfileToSave();
    if (!path.isEmpty())
        m_settings.SaveProfileFile(path);
}

QStringList Application::offeredTexts(const QList<int> &keys) const
{
    return SuggestionKeys::offeredTexts(*m_executor, SuggestionKeys::find(m_model, m_commands->paramSeparator()), keys,
                                        m_prediction->suggestedWords());
}

void Application::keepKeyboardBounds()
{
    if (m_settings.isApplying())
        return;
    m_settings.SetParamInt(Setting::KeyboardLeft, m_keyboardWindow->x());
    m_settings.SetParamInt(Setting::KeyboardTop, m_keyboardWindow->y());
}

void Application::closeKeyboard()
{
    if (!m_settings.isApplying()) {
        KeyboardWindow &keyboard = *m_keyboardWindow;
        m_settings.SetParamInt(Setting::KeyboardLeft, keyboard.x());
        m_settings.SetParamInt(Setting::KeyboardTop, keyboard.y());
        m_settings.SetParamInt(Setting::KeyboardWidth, keyboard.width());
        m_settings.SetParamInt(Setting::KeyboardHeight, keyboard.height());
        const auto visibility = [](QWidget *window) {
            return window->isVisible() ? QStringLiteral("1") : QStringLiteral("0");
        };
        m_outputWindow->writeBounds();
        m_settings.SetParamStr(Setting::OutputVisible, visibility(m_outputWindow));
        m_currentButtonWindow->writeBounds();
        m_settings.SetParamStr(Setting::CurrentButtonVisible, visibility(m_currentButtonWindow));
        m_progressBarWindow->writeBounds();
        m_settings.SetParamStr(Setting::ProgressBarLocation, m_applier->progressBarLocation());
        m_suggestionWindow->writeBounds();
        m_settings.SetParamStr(Setting::SuggestionVisible, visibility(m_suggestionWindow));
        m_settings.SaveProfileFile(m_profileFileName);
    }
    m_clockTiming->save();
    // Written even when empty: the file always mirrors the output window at close.
    m_outputWindow->saveCurrentWorkAtClose();
    WriteLog(QStringLiteral("Close"));
    QCoreApplication::quit();
}

void Application::showOutputFontDialog()
{
    int size = 10;
    if (!SettingsStore::parseDecimal(m_settings.GetParamStr(Setting::OutputFontSize), &size) || size <= 0)
        size = 10;
    QFont initial(m_settings.GetParamStr(Setting::OutputFont));
    initial.setPointSize(size);
    bool confirmed = false;
    const QFont font = QFontDialog::getFont(&confirmed, initial, m_keyboardWindow, m_menu->outputFontAction()->text());
    if (confirmed)
        applyOutputFont(font);
}

void Application::applyOutputFont(const QFont &font)
{
    m_settings.SetParamStr(Setting::OutputFont, font.family());
    m_settings.SetParamInt(Setting::OutputFontSize, font.pointSize());
    m_outputWindow->editor->setFont(font);
    m_settings.SaveProfileFile(m_profileFileName);
    m_applier->RebuildKeyboard();
    m_keyboardWindow->RepaintKeyboard(false);
}

void Application::setUpLocalisation()
{
    m_localisation = std::make_unique<Localisation>(m_settings);
    // The elements that show no caption start with the built-in English ones.
    const QStringList &english = LanguageTable::builtIn(LanguageTable::Language::English);
    const QStringList keyboardBlock = LanguageTable::LanguageBlock(english, LanguageTable::KeyboardCaptions);
    const QStringList settingsBlock = LanguageTable::LanguageBlock(english, LanguageTable::SettingsCaptions);
    // Keyboard window: the progress bar's five parts and the menu bar; settings window: nine
    // parts and the menu bar.
    m_keyboardCaptions =
        std::make_unique<WindowCaptions>(*m_keyboardWindow, m_keyboardWindow->menuBar(), keyboardBlock.mid(1, 6));
    m_settingsCaptions =
        std::make_unique<WindowCaptions>(*m_settingsWindow, m_settingsWindow->menuBar(), settingsBlock.mid(1, 10));
    m_localisation->setTargets(
        {[this] { return m_keyboardCaptions->captionSlots(); }, [this] { return m_settingsCaptions->captionSlots(); },
         [this](const QStringList &comments) { m_settingsWindow->setComments(comments); },
         [this] { return m_settingsWindow->commentColumn(); },
         [this](const QString &title) { m_settingsWindow->tableModel()->setValuesHeader(title); }});
}

void Application::chooseLanguageFile()
{
    const QString path = m_settingsWindow->dialogs().chooseFileToOpen(m_languageFileName, m_keyboardWindow);
    if (path.isEmpty())
        return;
    m_languageFileName = path;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_localisation->setLanguageFile(path);
    QGuiApplication::restoreOverrideCursor();
}

void Application::dumpCurrentLanguage()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString path = QFileInfo(m_programFile).absolutePath() + QStringLiteral("/CurrentLanguage.lng");
    if (!m_localisation->dumpCurrentLanguage(path))
        WriteLog(QStringLiteral("Cannot write ") + path);
    QGuiApplication::restoreOverrideCursor();
}

void Application::exportKeyboards()
{
    const QStringList failed = KeyboardExport::exportStateImages(m_keyboardWindow->buildStateImages(),
                                                                 m_settings.GetParamStr(Setting::ExportFile));
    if (failed.isEmpty())
        return;
    // One message for the whole export, naming every file that could not be written.
    QStringList names;
    for (const QString &file : failed) {
        WriteLog(QStringLiteral("Cannot write the keyboard picture ") + file);
        names << QLatin1Char('"') + file + QLatin1Char('"');
    }
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Clavimo"),
                                QStringLiteral("Cannot write the keyboard picture ") + names.join(QStringLiteral(", ")),
                                QMessageBox::Ok, m_keyboardWindow);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void Application::forgetLearntWords()
{
    // Nothing learnt ever leaves the machine; this takes it off the machine too. A question
    // first, because a misdirected selection must not wipe months of learning.
    auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Clavimo"),
                                QStringLiteral("Forget every word learnt from your writing?"),
                                QMessageBox::Yes | QMessageBox::No, m_keyboardWindow);
    box->setDefaultButton(QMessageBox::No);
    box->setObjectName(QStringLiteral("forgetLearntWords"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, box] {
        if (box->standardButton(box->clickedButton()) != QMessageBox::Yes)
            return;
        m_prediction->forgetLearntWords();
        WriteLog(QStringLiteral("Learnt words forgotten"));
    });
    box->show();
}
