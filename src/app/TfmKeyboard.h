#pragma once
#include "keyboard/KeyboardModel.h"
#include "keyboard/RepaintThrottle.h"
#include "platform/Clock.h"

#include <QImage>
#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class SettingsStore;
class TFormSettings;
class TfmMemo;
class TfmMainIcon;
class TfmBar;
class TfmSuggestion;
class SelectionEngine;
class SelectionGlue;
class TProgressPanel;
class Sender;
class KeyboardImage;
class QTimer;

// The keyboard window: the program's main window. It owns the keyboard model, the selection
// state and the secondary windows, and mediates between them.
class TfmKeyboard : public QMainWindow
{
    Q_OBJECT
public:
    // Runs FormCreate: reads the command line, starts the log, creates the other windows,
    // loads the profile and builds the first keyboard.
    TfmKeyboard(const QStringList &arguments, const QString &programFile, const QString &startDir);
    ~TfmKeyboard() override;

    SettingsStore &settings();

    // The keyboard shown now: key lists, cells, current cell, geometry (KeyboardModel.h).
    KeyboardModel Model;
    QString ProfileFileName;
    quint64 MainWindowHandle = 0;

    // Applies every setting to every window and rebuilds the keyboard model.
    void RebuildKeyboard(const QString &fileName = QString());
    // Copies every used cell from the picture of the state it is shown in onto Image1.
    // Unforced calls are throttled by setting 85; a throttled call repaints at the end of
    // the delay. Ends by clearing ApplyingSettings.
    void RepaintKeyboard(bool forced = false);
    void PaintCell(int col, int row, int state);
    void ForceHiddenSettings();
    RepaintThrottle &repaintThrottle() { return m_repaintThrottle; }

    // The state a cell is shown in, from its stored KeyState (col, row, stored state); the
    // scanning modes set it. Unset: the stored state.
    std::function<int(int col, int row, int storedState)> presentationRule;

    // The keyboard picture at the client origin and the four key-state pictures it is
    // painted from; rebuilt by RebuildKeyboard.
    KeyboardImage *Image1 = nullptr;
    std::array<QImage, 4> StateImages;

    // The client area of the window (below the menu), where the keys and the bar go.
    QSize clientAreaSize() const;

    // "Set Current": forced hidden settings, rebuild, repaint.
    void acRepaintExecute();

    TFormSettings *FormSettings = nullptr;
    TfmMemo *fmMemo = nullptr;
    TfmMainIcon *fmMainIcon = nullptr;
    TfmBar *fmBar = nullptr;
    TfmSuggestion *fmSuggestion = nullptr;

    // The progress-bar container: lives in this window, in fmBar or in fmMainIcon.
    TProgressPanel *Panel1 = nullptr;

    bool &KeyboardReady = Model.KeyboardReady;
    bool FitToWindow = false;
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    bool SelectSoundPlayed = false;
    bool RejectSoundPlayed = false;
    int SelectorMode = 0;

    // Actions, named as the menu calls them.
    QAction *acAbout = nullptr;
    QAction *acActivatemode0 = nullptr;
    QAction *acActivateMode0a = nullptr;
    QAction *acActivateMode0b = nullptr;
    QAction *acActivatemode1 = nullptr;
    QAction *acActivatemode1b = nullptr;
    QAction *acActivatemode2 = nullptr;
    QAction *acActivatemode2b = nullptr;
    QAction *acActivateMode3a = nullptr;
    QAction *acActivateMode4 = nullptr;
    QAction *acActivateMode5 = nullptr;
    QAction *acShowSettingsForm = nullptr;
    QAction *acLoadProfile = nullptr;
    QAction *acRepaint = nullptr;
    QAction *acLoadConfig = nullptr;
    QAction *acSaveconfig = nullptr;
    QAction *acResetToDefault = nullptr;
    QAction *acSetLanguageFile = nullptr;
    QAction *acSetEnglish = nullptr;
    QAction *acSetRussian = nullptr;
    QAction *acSetFrench = nullptr;
    QAction *acDumpCurrentLanguage = nullptr;
    QAction *acShowOutputForm = nullptr;
    QAction *acMouse = nullptr;
    QAction *acSetReceiver = nullptr;
    QAction *MenuItem38 = nullptr; // Set Global Hook
    QAction *acDisplayFormBorders = nullptr;
    QAction *acShowFontDialog = nullptr;
    QAction *acSaveBMP = nullptr;
    QAction *acExit = nullptr;
    QAction *MenuItem34 = nullptr; // Check for Update

    // The mode action for a selector-mode code ("0", "0A", ... "5"), or nullptr.
    QAction *modeAction(const QString &code) const;

    // Selection: switch keys, pointer and the selector modes (SelectionGlue.cpp).
    void applySelectionSettings(); // timer periods, hold times, scan delays, gaze steps
    void applySwitchKeys();        // selection keys (setting 5) and direction keys (setting 26)
    void restoreSelectorMode();    // the mode of setting 1
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    void Image1MouseDown(int x, int y, Qt::MouseButton button);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(int x, int y, Qt::MouseButton button);
    SelectionEngine &selection(); // selector state and the mode handlers (SelectionGlue.cpp)
    void acSetReceiverExecute();  // target pick countdown (also the command SETTARGET)
    void MenuItem38Click();       // global hook on/off (F8)
    bool HookActive = false;
    quint64 TargetWindow = 0;     // receives sent keys, text and mouse actions

    // Output Window Font: the dialog, and what confirming it does.
    void acShowFontDialogExecute();
    void applyOutputFont(const QFont &font);

    // Steps of applying the settings that belong to components built elsewhere
    // (CallPoints.cpp until their owners fill them).
    void applyLanguageSetting();    // interface language of setting 3
    void applyCurrentButtonLooks(); // current-button window: font size 170, colours 166, 171
    void centreGazeMarker();        // gaze marker Target on the gaze point
    void loadSuggestionSettings();  // suggestion window: word lists and fonts, settings 201-217
    void clearIdleBar();            // IdleBarDrawn := false, so the idle bar is drawn afresh

    // The key command language (CommandGlue.cpp).
    void RunCommand(const QString &command);
    // Delivers keys, text and mouse actions to other applications.
    Sender &sender();
    // Takes the command parameter separator from setting 31 when it is not empty.
    void applyParamSeparator();
    QChar ParamSeparator = QLatin1Char(',');
    bool QuickPickPending = false; // the next number key picks a suggestion

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate(const QStringList &arguments);
    void FormClose();
    void FormChangeBounds();
    void FormResize();

    void createActions();
    void createMenu();
    QAction *makeAction(const QString &caption, const QKeySequence &shortcut = {});

    void acLoadConfigExecute();
    void acSaveconfigExecute();
    void acLoadProfileExecute();
    void acResetToDefaultExecute();
    void acDisplayFormBordersExecute();
    void acShowSettingsFormExecute();
    void acShowOutputFormExecute();
    void acMouseExecute();
    void acExitExecute();

    void applyWindowBorders(bool borders);
    void placeProgressBar();
    QString progressBarLocation() const;

    void fitKeyboardToWindow();
    void buildKeyboardPictures();
    void createKeyboardImage(QWidget *central);
    signed char &shownState(int col, int row);

    SystemClock m_systemClock;
    RepaintThrottle m_repaintThrottle{&m_systemClock};
    QTimer *m_deferredRepaint = nullptr;
    // The state each used cell shows on Image1 now (-1 unknown), so a repaint copies only the
    // cells whose state changed.
    std::vector<signed char> m_shownStates;
    bool m_rebuilding = false;

    QString m_programFile;
    QString m_startDir;
    int m_resizeCounter = 0;
    QActionGroup *m_modeGroup = nullptr;
    SelectionGlue *m_selection = nullptr; // engine, its timers, key filter and hook (a child)
};
