#pragma once
#include "settings/BoundsKeepingWindow.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class MemoOutputText;
class OutputText;
class QFrame;
class QPlainTextEdit;
class QTimer;

// The output window: the text the user writes. The user works in the keyboard window, so the
// memo rarely has the focus; the window draws its own blinking caret marker and shows the caret
// position in its caption. As a desktop caret does, the marker stops blinking and stays shown
// some seconds after the last input or text change, so an idle keyboard does not wake up for it. It also keeps the text on disk: the current-work file that carries
// it from run to run and the dated work files of the auto-save.
class OutputWindow : public BoundsKeepingWindow
{
public:
    explicit OutputWindow(SettingsStore &settings, QWidget *parent = nullptr);
    ~OutputWindow() override;

    // The only way the rest of the program reads and changes the output text.
    OutputText &output();

    // Called by the memo's events and onActivated (never while settings are being applied):
    // word prediction hooks in here to refresh the suggestions for the word at the caret.
    std::function<void()> RefreshSuggestions;

    QPlainTextEdit *editor = nullptr;
    QFrame *caretMarker = nullptr; // the caret marker
    // Font, caption and caret marker: due 50 ms after a change of the text, the caret, the
    // focus or the font, and at the marker's blink edges while it blinks; idle otherwise.
    QTimer *refreshTimer = nullptr;
    // How long the marker blinks after the last input or text change (GTK's default; Qt has
    // no such hint). A desktop cursor flash time of 0 means no blinking at all.
    static constexpr int kBlinkTimeoutMs = 10000;
    int blinkTimeoutMs = kBlinkTimeoutMs;
    // The user did something (a switch, a key, the pointer): the marker blinks again.
    void noteInput();
    bool markerBlinking() const;
    // The auto-save timer (setting 12 seconds), kept with the text it saves.
    QTimer *autoSaveTimer = nullptr;

    // Steps of applying the settings, called by the keyboard window's rebuild in its order.
    // Writes the text to the current-work file (setting 13) when there is text; false when the
    // file could not be written.
    bool saveCurrentWork();
    void stopAutoSave();
    void applyAutoSaveSetting(); // auto-save period of setting 12
    void loadCurrentWork();      // the current-work file, when it exists
    void applyColours();         // settings 108 and 109
    // At close the file mirrors the window, also when the text is empty.
    bool saveCurrentWorkAtClose();

    // The dated file name of the name pattern, stamped now with setting 11.
    QString WorkFileName(const QString &pattern);

    // One refresh; ticks is the number of 50 ms blink steps since the last one.
    void refreshCaretAndCaption(int ticks = 1);
    void autoSave();
    int blinkCounter() const { return m_blinkCounter; }
    // How often the caption was worked out anew (it is not while text and caret stay).
    int captionUpdates() const { return m_captionUpdates; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyFontOnShow();
    void onActivated();
    void notifyTextActivity(); // the text changed, or was clicked, entered or typed into
    void applyFont();
    void updateCaption();
    void updateMarker();
    bool markerBlinks() const;
    bool blinkTimedOut() const;
    // Plans the next refresh: soon after a change, else at the next blink edge, else never.
    void scheduleRefresh(bool changed);
    QString currentWorkFileName();
    bool writeCurrentWork(const QString &fileName);
    QString besideFileName(const QString &fileName) const;
    void keepFile(const QString &absolutePath);

    std::unique_ptr<MemoOutputText> m_output;
    int m_blinkCounter = 0;
    QElapsedTimer m_lastActivity; // the last input or text change
    int m_pendingTicks = 1;
    quint64 m_textVersion = 0;
    quint64 m_captionTextVersion = ~quint64(0);
    int m_captionPosition = -1;
    int m_characterCount = 0;
    int m_captionUpdates = 0;
    // The current-work file the text was last written to or read from, and whether the user has
    // changed it since. Text that already lives in its own file is not written into the file of
    // another profile, which would destroy that file's content before it is loaded.
    QString m_textFile;
    bool m_changedSinceFile = true;
    bool m_lastSaveFailed = false;
    // A current-work file whose content could not be loaded as it is (unreadable, not UTF-8,
    // too large): it is never written; the text goes to the file beside it instead.
    QString m_keptFile;
    QString m_besideFile;
};
