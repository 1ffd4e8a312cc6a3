/*
 * Carries out what the command interpreter asks for by passing each request to the part that owns
 * it: the output window, the sender, the key executor or the settings applier. A command enters
 * through RunCommand, and the interpreter calls back into this object while it runs. The parameter
 * separator and the target window live here, so they last from one command to the next.
 */
#include "CommandController.h"

#include "SettingsApplier.h"

#include "actions/CommandInterpreter.h"
#include "actions/KeyExecutor.h"
#include "actions/LaunchPlan.h"
#include "actions/OutputText.h"
#include "actions/OutputWindow.h"
#include "actions/Sender.h"
#include "core/Log.h"
#include "platform/SoundPlayer.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QMessageBox>
#include <QWidget>

// Parts holds references, so the objects behind them must outlive this controller.
CommandController::CommandController(Parts parts)
    : m_parts(std::move(parts))
{}

void CommandController::RunCommand(const QString &command)
{
    // The interpreter is a temporary made for this one command; it reaches the lasting state
    // through the host passed to it.
    CommandInterpreter(*this).RunCommand(command);
}

void CommandController::applyParamSeparator()
{
    const QString separator = m_parts.settings.GetParamStr(Setting::ParamSeparator);
    // Only the first character counts: a setting of ";|" gives ';'. An empty setting keeps the
    // separator in force, which is a comma at the start.
    if (!separator.isEmpty())
        m_paramSeparator = separator[0];
}

OutputText *CommandController::outputText()
{
    return &m_parts.outputWindow.output();
}

QString CommandController::WorkFileName(const QString &pattern)
{
    return m_parts.outputWindow.WorkFileName(pattern);
}

void CommandController::writeLog(const QString &text)
{
    WriteLog(text);
}

void CommandController::showError(const QString &text)
{
    // The call returns only when the user closes the box, so the press is reported lost after
    // that.
    QMessageBox::critical(&m_parts.dialogParent, m_parts.dialogParent.windowTitle(), text);
    // The box took the release of the switch that chose the key; without this the press
    // would seem to go on and set off the extended action.
    m_parts.pressLost();
}

void CommandController::setCurrent()
{
    // The applier is fetched through a function at the moment of use and is not stored here.
    m_parts.applier().setCurrent();
}

void CommandController::loadKeyboardKeys(const QString &fileName)
{
    // Shows the file without making it the keyboard of setting 6.
    m_parts.applier().reloadKeyboard(fileName);
}

void CommandController::setQuickPickPending()
{
    m_parts.executor.setQuickPickPending(true);
}

void CommandController::setOutputFontSize(int size)
{
    m_parts.outputWindow.output().setFontSize(size);
}

void CommandController::advanceShift()
{
    m_parts.executor.advanceShift();
}

void CommandController::reportNoTarget(const QString &command)
{
    WriteLog(command + QStringLiteral(": no target window, nothing was sent"));
    const QString cue = m_parts.settings.GetParamStr(Setting::RejectSound);
    // The log line is written in any case; the sound needs a name that is not blank and a file
    // that exists.
    if (!cue.trimmed().isEmpty() && QFile::exists(cue))
        m_parts.sound.play(SoundPlayer::Purpose::Reject, cue);
}

quint64 CommandController::windowAtPointer()
{
    Sender &sender = m_parts.sender;
    return sender.WindowAtPoint(sender.pointerPosition());
}

void CommandController::open(const LaunchPlan &plan)
{
    // A failed start is only logged, with the program or the address depending on the kind of
    // plan, and no box interrupts the user.
    if (!plan.start())
        WriteLog(QStringLiteral("Cannot open ")
                 + (plan.kind == LaunchPlan::Program ? plan.program : plan.url.toString()));
}

void CommandController::undoLastKey()
{
    m_parts.executor.undoLastKey();
}
