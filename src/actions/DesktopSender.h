#pragma once
#include "actions/Sender.h"

#include <functional>

class InputBackend;

// The sender over the window system's input injection, key messages, focus and clipboard.
// It keeps no state between calls except the keyboard window, to which the focus returns.
class DesktopSender : public Sender
{
public:
    explicit DesktopSender(InputBackend &backend);

    // MainWindowHandle: the keyboard window; 0 until start-up has shown it.
    void setMainWindow(quint64 window) { m_mainWindow = window; }
    quint64 mainWindow() const { return m_mainWindow; }
    // Tells the program's own top-level windows (a click there would select its own keys).
    std::function<bool(quint64 window)> isOwnWindow;
    // Called before every click the sender makes, so the keyboard can let it pass by.
    std::function<void()> beforeClick;
    // Called when the sender has given the focus back to the keyboard window: a switch tapped
    // while the focus was away had its release go to the other application.
    std::function<void()> focusReturned;

    int PasteText(quint64 window, const QString &text, const Options &options) override;
    int PasteTextPerChar(quint64 window, const QString &text, const Options &options) override;
    int SendCodes(quint64 window, const QString &codes, int delay, bool refocus) override;
    int KeyInputCode(quint64 window, int a, int b, int c, bool focus, int delay, bool refocus) override;
    int MouseCode(quint64 window, int a, int b, int c, bool focus, int delay, bool refocus) override;
    int MessageCode(quint64 window, int a, int b, int c, bool post, bool focus, int delay, bool refocus) override;
    quint64 WindowAtPoint(const QPoint &screenPoint, QString *title, QString *className) override;
    QPoint pointerPosition() override;
    int postKeyDownUp(quint64 window, int virtualKey) override;
    int postKeyDown(quint64 window, int virtualKey) override;
    int postChar(quint64 window, uint codePoint) override;

    // The pieces a text is pasted in, one at a time: characters, with a surrogate pair and a
    // CR LF line break kept whole.
    static QStringList characters(const QString &text);

private:
    int focusStep(quint64 window);
    bool giveFocusBack();
    int undoFocusStep(bool refocus);
    void pause(int delay);
    bool press(int virtualKey);
    int pasteOne(quint64 window, const QString &text, const Options &options, bool waitForTarget);
    int keyInput(int a, int virtualKey);
    int mouseAction(int a, int b, int c);
    bool buttonDown(int button);
    int message(quint64 window, int a, int code, bool post);

    InputBackend &m_backend;
    quint64 m_mainWindow = 0;
};
