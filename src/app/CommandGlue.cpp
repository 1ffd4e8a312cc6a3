// The keyboard window's side of the key command language.
#include "TfmKeyboard.h"

#include "app/log/Log.h"

#include "actions/CommandHost.h"
#include "actions/CommandInterpreter.h"
#include "actions/DesktopSender.h"
#include "actions/LaunchPlan.h"
#include "actions/OutputText.h"
#include "actions/TfmMemo.h"
#include "platform/InputBackend.h"
#include "selection/SelectionEngine.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QMessageBox>

namespace {

// What the interpreter asks of the program, answered by the keyboard window and its parts.
class KeyboardCommandHost final : public CommandHost
{
public:
    explicit KeyboardCommandHost(TfmKeyboard &keyboard)
        : k(keyboard)
    {
    }

    SettingsStore &settings() override { return k.settings(); }
    QChar paramSeparator() const override { return k.ParamSeparator; }
    quint64 targetWindow() const override { return k.TargetWindow; }

    // The voice and the word prediction are plugged in here as they arrive; until then the
    // commands that need them do nothing.
    OutputText *outputText() override { return &k.fmMemo->output(); }
    Sender *sender() override { return &k.sender(); }
    SpeechService *speech() override { return nullptr; }
    SuggestionService *suggestions() override { return nullptr; }

    QString WorkFileName(const QString &pattern) override { return k.fmMemo->WorkFileName(pattern); }

    void writeLog(const QString &text) override { WriteLog(text); }

    void showError(const QString &text) override
    {
        QMessageBox::critical(&k, k.windowTitle(), text);
        // The box took the release of the switch that chose the key; without this the press
        // would seem to go on and set off the extended action.
        k.selection().pressLost();
    }

    void setCurrent() override { k.acRepaintExecute(); }

    void loadKeyboardKeys(const QString &fileName) override
    {
        // Shows the file without making it the keyboard of setting 6.
        k.KeyboardReady = false;
        k.FitToWindow = false;
        k.ScaleX = 1.0;
        k.ScaleY = 1.0;
        k.RebuildKeyboard(fileName);
        k.RepaintKeyboard(false);
        WriteLog(QStringLiteral("Re-paint keyboard (") + k.settings().GetParamStr(46) + QLatin1Char('x')
                 + k.settings().GetParamStr(47) + QStringLiteral(" cells)"));
    }

    void setProfileFileName(const QString &fileName) override { k.ProfileFileName = fileName; }
    void startTargetPick() override { k.acSetReceiver->trigger(); }
    void setQuickPickPending() override { k.QuickPickPending = true; }

    void setOutputFontSize(int size) override { k.fmMemo->output().setFontSize(size); }

    quint64 windowAtPointer() override
    {
        Sender &sender = k.sender();
        return sender.WindowAtPoint(sender.pointerPosition());
    }

    void open(const LaunchPlan &plan) override
    {
        if (!plan.start())
            WriteLog(QStringLiteral("Cannot open ")
                     + (plan.kind == LaunchPlan::Program ? plan.program : plan.url.toString()));
    }

private:
    TfmKeyboard &k;
};

} // namespace

Sender &TfmKeyboard::sender()
{
    // One desktop sender for the whole run; it gives the focus back to this window.
    static DesktopSender desktopSender(InputBackend::instance());
    desktopSender.setMainWindow(MainWindowHandle);
    return desktopSender;
}

void TfmKeyboard::RunCommand(const QString &command)
{
    KeyboardCommandHost host(*this);
    CommandInterpreter(host).RunCommand(command);
}

void TfmKeyboard::applyParamSeparator()
{
    const QString separator = settings().GetParamStr(31);
    if (!separator.isEmpty())
        ParamSeparator = separator[0];
}
