#include "Application.h"

#include "CommandController.h"
#include "KeyboardWindow.h"
#include "MainMenu.h"
#include "SelectionController.h"
#include "SettingsApplier.h"

#include "actions/DesktopSender.h"
#include "actions/KeyExecutor.h"
#include "actions/OutputWindow.h"
#include "actions/SpeechVoice.h"
#include "core/Log.h"
#include "core/ProgramFolder.h"
#include "keyboard/CurrentButtonWindow.h"
#include "prediction/SuggestionWindow.h"
#include "selection/ProgressBarWindow.h"
#include "settings/SettingsWindow.h"
#include "update/AboutWindow.h"
#include "update/InstallationId.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontDialog>
#include <QPlainTextEdit>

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
    m_currentButtonWindow = new CurrentButtonWindow(m_settings, m_keyboardWindow);
    m_progressBarWindow = new ProgressBarWindow(m_settings, m_keyboardWindow);
    m_suggestionWindow = new SuggestionWindow(m_settings, m_keyboardWindow);
    m_aboutWindow = new AboutWindow(m_keyboardWindow);
    for (QWidget *window : {static_cast<QWidget *>(m_progressBarWindow), static_cast<QWidget *>(m_currentButtonWindow),
                            static_cast<QWidget *>(m_settingsWindow), static_cast<QWidget *>(m_outputWindow),
                            static_cast<QWidget *>(m_suggestionWindow)})
        window->hide();

    // One voice for the whole run: its worker starts opening the speech outputs now, so that
    // the first request speaks without waiting for the connection.
    m_speech = std::make_unique<SpeechVoice>(m_settings, m_platform.speechOutputs ? m_platform.speechOutputs() : SpeechOutputs{});
    // One desktop sender for the whole run; it gives the focus back to the keyboard window.
    m_sender = std::make_unique<DesktopSender>(m_platform.input);
    m_executor = std::make_unique<KeyExecutor>(m_model, m_settings, m_outputWindow->output(),
                                               [this](const QString &command) { RunCommand(command); });
    m_commands = std::make_unique<CommandController>(CommandController::Parts{
        m_settings, *m_outputWindow, *m_sender, *m_speech, *m_executor, *m_keyboardWindow,
        [this]() -> SettingsApplier & { return *m_applier; }, [this] { m_selection->engine().pressLost(); },
        [this] { m_menu->targetPickAction()->trigger(); },
        [this](const QString &fileName) { m_profileFileName = fileName; }});
    m_selection = new SelectionController(SelectionController::Parts{
        *m_keyboardWindow, *m_menu, m_model, m_settings, m_clock, m_platform, *m_executor, *m_sender, *m_speech,
        [this](const QString &command) { RunCommand(command); },
        [this](quint64 window) { m_commands->setTargetWindow(window); }});
    // The secondary windows pass their keys on; the output window does not.
    for (QWidget *window : {static_cast<QWidget *>(m_progressBarWindow), static_cast<QWidget *>(m_currentButtonWindow),
                            static_cast<QWidget *>(m_suggestionWindow)})
        m_selection->forwardKeysOf(window);
    m_applier = std::make_unique<SettingsApplier>(SettingsApplier::Parts{
        m_settings, m_model, *m_keyboardWindow, *m_menu, *m_outputWindow, *m_currentButtonWindow,
        *m_progressBarWindow, *m_suggestionWindow, *m_selection, *m_executor, *m_commands});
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
    const QString installationId = InstallationId::compute();
    m_settings.installationId = [installationId] { return installationId; };

    if (m_profileFileName.isEmpty())
        m_profileFileName = ProgramFolder::defaultProfileName(m_programFile);
    m_settings.LoadProfileFile(m_profileFileName);

    m_applier->RebuildKeyboard();
    m_keyboardWindow->RepaintKeyboard(false);
    m_sender->setMainWindow(quint64(m_keyboardWindow->winId()));
}

Application::~Application()
{
    // The windows hold references into this object's parts: they go first.
    delete m_keyboardWindow;
}

void Application::show()
{
    m_keyboardWindow->show();
}

void Application::RunCommand(const QString &command)
{
    m_commands->RunCommand(command);
}

void Application::wireMenu()
{
    MainMenu &menu = *m_menu;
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
    });
    connect(&menu, &MainMenu::outputWindowRequested, this, [this] {
        m_outputWindow->show();
        m_outputWindow->raise();
    });
    connect(&menu, &MainMenu::mouseSelectionToggled, this, [this] { m_keyboardWindow->RepaintKeyboard(false); });
    connect(&menu, &MainMenu::outputFontRequested, this, &Application::showOutputFontDialog);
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
        const auto visibility = [](QWidget *window) { return window->isVisible() ? QStringLiteral("1") : QStringLiteral("0"); };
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
