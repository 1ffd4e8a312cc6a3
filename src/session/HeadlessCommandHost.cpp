/*
 * Turns what a key command asks for into something a run without windows can do: a callback from
 * the parts, a call on the key executor or a log line. Reloading, target picking and logging go
 * through callbacks that may be unset; each is tested before its call, so the request then does
 * nothing. Errors, missing targets and launches end as text in writeLog().
 */
#include "HeadlessCommandHost.h"

#include "actions/KeyExecutor.h"
#include "actions/LaunchPlan.h"
#include "actions/WorkFileName.h"
#include "settings/SettingsStore.h"

#include <QDateTime>
#include <QDir>

HeadlessCommandHost::HeadlessCommandHost(Parts parts)
    : m_parts(std::move(parts))
{}

// An empty setting keeps the separator already in use, a comma at first; of a longer one such as
// ";x" only the ";" counts.
void HeadlessCommandHost::applyParamSeparator()
{
    const QString separator = m_parts.settings.GetParamStr(Setting::ParamSeparator);
    if (!separator.isEmpty())
        m_separator = separator[0];
}

// An absolute name passes through filePath() unchanged. The leading :: is needed to reach the free
// function, as the member of the same name hides it here.
QString HeadlessCommandHost::WorkFileName(const QString &pattern)
{
    // The program's working folder is its program folder; here it is the session's folder.
    return QDir(m_parts.folder)
        .filePath(::WorkFileName(pattern, m_parts.settings.GetParamStr(Setting::WorkFileDateFormat),
                                 QDateTime::currentDateTime()));
}

void HeadlessCommandHost::writeLog(const QString &text)
{
    if (m_parts.log)
        m_parts.log(text);
}

void HeadlessCommandHost::showError(const QString &text)
{
    writeLog(QStringLiteral("Error: ") + text); // no box to show it in
}

// The empty name makes the rebuild take the key file from the settings.
void HeadlessCommandHost::setCurrent()
{
    if (m_parts.loadKeyboard)
        m_parts.loadKeyboard(QString());
}

void HeadlessCommandHost::loadKeyboardKeys(const QString &fileName)
{
    if (m_parts.loadKeyboard)
        m_parts.loadKeyboard(fileName);
}

void HeadlessCommandHost::setProfileFileName(const QString &fileName)
{
    writeLog(QStringLiteral("Profile ") + fileName);
}

void HeadlessCommandHost::startTargetPick()
{
    if (m_parts.startTargetPick)
        m_parts.startTargetPick();
}

void HeadlessCommandHost::setQuickPickPending()
{
    m_parts.executor.setQuickPickPending(true);
}

void HeadlessCommandHost::advanceShift()
{
    m_parts.executor.advanceShift();
}

void HeadlessCommandHost::reportNoTarget(const QString &command)
{
    writeLog(command + QStringLiteral(": no target window, nothing was sent"));
}

void HeadlessCommandHost::setOutputFontSize(int size)
{
    (void)size; // no window shows the text
}

void HeadlessCommandHost::open(const LaunchPlan &plan)
{
    (void)plan;
    writeLog(QStringLiteral("Nothing is opened without a display"));
}

void HeadlessCommandHost::undoLastKey()
{
    m_parts.executor.undoLastKey();
}
