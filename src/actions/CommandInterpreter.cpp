/*
 * Runs key commands: a text is cut into single commands, each is split at the host's separator,
 * and its first field is looked up in the word table to find the handler that does the work
 * through the host's services. A handler's false starts in fail(), which leaves the message in
 * m_error for RunCommand or RunMacro to show, and it stops the rest of the list. A missing
 * service, an unreadable number or a missing target counts as success, so the list goes on. Macros
 * re-enter runText through runMacro, with a depth counter as their limit.
 */
#include "CommandInterpreter.h"

#include "CommandHost.h"
#include "LaunchPlan.h"
#include "OutputEditing.h"
#include "OutputText.h"
#include "SpeechService.h"
#include "SuggestionService.h"

#include "core/SafeFile.h"
#include "settings/SettingsStore.h"

#include <limits>

const QString CommandInterpreter::kListMarker = QStringLiteral("MULTI,");
const QString CommandInterpreter::kSavedWorkFile = QStringLiteral("SavedWork_.txt");

namespace {

constexpr int kFieldCount = 8;
constexpr int kDelay = 10;

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// The file named, then the system's reason when the output text knows it.
QString fileError(const QString &what, const OutputText &output)
{
    const QString reason = output.lastError();
    return reason.isEmpty() ? what : what + QLatin1Char('\n') + reason;
}

bool integerArgument(const QString &text, int *value)
{
    return SettingsStore::parseDecimal(text, value);
}

} // namespace

CommandInterpreter::CommandInterpreter(CommandHost &host)
    : m_host(host)
{}

void CommandInterpreter::RunCommand(const QString &text)
{
    // Errors are shown only here and in RunMacro, at the outermost call, so a failure deep inside
    // nested macros gives one message box.
    if (!runText(text))
        m_host.showError(m_error);
}

void CommandInterpreter::RunMacro(const QString &text)
{
    if (!runMacro(text))
        m_host.showError(m_error);
}

bool CommandInterpreter::fail(const QString &message)
{
    // The constant false lets a handler store the message and give up in one statement.
    m_error = message;
    return false;
}

QStringList CommandInterpreter::listItems(const QString &text)
{
    QStringList items;
    // Text in front of the first marker is never run; one pass, however many items.
    qsizetype at = text.indexOf(kListMarker);
    while (at >= 0) {
        // Steps over the marker, so "MULTI,SAVEMULTI,MULTI,CLEAR" gives "SAVE" and "CLEAR"; the
        // blank stretch between the second and third markers is dropped.
        at += kListMarker.size();
        const qsizetype next = text.indexOf(kListMarker, at);
        const QString item = text.mid(at, (next < 0 ? text.size() : next) - at);
        if (!SettingsStore::isBlank(item))
            items.append(item);
        at = next;
    }
    return items;
}

QStringList CommandInterpreter::fields(const QString &text, QChar separator)
{
    QStringList parts = text.split(separator);
    while (parts.size() > kFieldCount)
        parts.removeLast();
    // Padding to eight fields means that a handler may ask for any argument from 1 to 7 and gets
    // an empty text where none was given.
    while (parts.size() < kFieldCount)
        parts.append(QString());
    return parts;
}

QString CommandInterpreter::upperAscii(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

bool CommandInterpreter::refusedAsSafe(const QString &codes, const QString &guardedKeys)
{
    // Only a code list of more than four characters whose third and fourth are a hexadecimal
    // key code can run; that first key code must not be one the user selects with.
    if (codes.size() <= 4 || !isHexDigit(codes[2]) || !isHexDigit(codes[3]))
        return true;
    // For "2041," the characters "41" are hexadecimal for 65, so the decimal text "65" is looked
    // for among the guarded keys.
    const int key = codes.mid(2, 2).toInt(nullptr, 16);
    return guardedKeys.contains(QString::number(key));
}

bool CommandInterpreter::runText(const QString &text)
{
    if (!text.contains(kListMarker))
        return runSingle(text);
    // The items are fixed before any of them runs, and each is a complete command.
    const QStringList items = listItems(text);
    // Stops at the first command that fails; what the earlier ones did is not undone.
    for (const QString &item : items)
        if (!runSingle(item))
            return false;
    return true;
}

bool CommandInterpreter::runSingle(const QString &text)
{
    const QStringList cut = fields(text, m_host.paramSeparator());
    Command command;
    command.word = upperAscii(cut.first());
    command.arguments = cut.mid(1);
    // Made once, before the handler runs, so that a command which saves the work file and then
    // opens it uses one name even if the clock moves on in between.
    command.workFile = m_host.WorkFileName(m_host.settings().GetParamStr(Setting::WorkFilePattern));

    const auto handler = table().constFind(command.word);
    // Has to be set before the handler runs, because hasTarget names this word when it reports a
    // missing window.
    m_runningWord = command.word;
    // An unknown word is no error: nothing is run for it, afterCommand still follows and the list
    // continues.
    if (handler != table().constEnd() && !(*handler)(*this, command))
        return false;
    afterCommand();
    return true;
}

void CommandInterpreter::afterCommand()
{
    // A "0" typed and taken back makes the target application notice the change of its text.
    const quint64 target = m_host.targetWindow();
    Sender *sender = m_host.sender();
    // Silent, unlike hasTarget: this follows commands such as CLEAR too, which need no target, and
    // a report here would name a fault they do not have.
    if (target == 0 || !sender)
        return;
    sender->postChar(target, '0');
    // Character 8 is the backspace that removes the "0" just posted, so it must come second.
    sender->postChar(target, 8);
}

bool CommandInterpreter::runMacro(const QString &text)
{
    // Only the first "[" and the first "]" count: "a[SAVE]b[CLEAR]" runs SAVE and leaves
    // "ab[CLEAR]", while "a]b[c]" runs nothing because its first "]" comes too early.
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (open < 0 || close < 0 || open > close)
        return true;
    // A macro may run MACROS again; a text of thousands of markers must not nest without end.
    if (m_macroDepth >= kMaxMacroDepth) {
        m_host.writeLog(
            QStringLiteral("Macros nested more than %1 levels deep: the rest is not run").arg(kMaxMacroDepth));
        // Reported as success, so the lists of the enclosing macros still run on; only the log
        // tells of the limit.
        return true;
    }
    const QString macro = text.mid(open + 1, close - open - 1);
    // The bracketed part goes before the macro runs. A MACROS command inside it then finds the
    // next bracket instead of itself, and commands such as SAVE work on the text without the
    // macro.
    if (OutputText *output = m_host.outputText())
        output->setText(text.left(open) + text.mid(close + 1));
    // The way back here is runText, runSingle, the MACROS handler and macros(). The result is held
    // in ok so that the depth is lowered after a failure as well.
    ++m_macroDepth;
    const bool ok = runText(macro);
    --m_macroDepth;
    return ok;
}

quint64 CommandInterpreter::settingWindow()
{
    bool ok = false;
    // The setting holds the handle as decimal text; anything that does not parse as a whole gives
    // 0, which the senders take as no window.
    const quint64 window = m_host.settings().GetParamStr(Setting::TargetHandle).trimmed().toULongLong(&ok);
    return ok ? window : 0;
}

QString CommandInterpreter::outputString()
{
    OutputText *output = m_host.outputText();
    return output ? output->text() : QString();
}

bool CommandInterpreter::speak(SpeakMode mode)
{
    SpeechService *speech = m_host.speech();
    if (!speech)
        return true;
    const QString text = outputString();
    const int voice = SpeechService::kVoiceDefault;
    switch (mode) {
    case SpeakBySetting: {
        const int how = m_host.settings().GetParamInt(Setting::SpeakAsynchronously);
        // 0 speaks and waits, 1 speaks in the background, and any other value of the setting stays
        // silent.
        if (how == 0)
            speech->SpeakSync(text, voice, voice);
        else if (how == 1)
            speech->SpeakAsync(text, voice, voice);
        break;
    }
    case SpeakSynchronous: speech->SpeakSync(text, voice, voice); break;
    case SpeakAsynchronous: speech->SpeakAsync(text, voice, voice); break;
    case SpeakWithVoiceSettings:
        // The only mode that takes volume and rate from the settings; the others pass
        // kVoiceDefault for both.
        speech->SpeakAsync(text, m_host.settings().GetParamInt(Setting::SpeechVolume),
                           m_host.settings().GetParamInt(Setting::SpeechRate));
        break;
    }
    return true;
}

bool CommandInterpreter::sendSafe(const Command &c)
{
    SettingsStore &s = m_host.settings();
    const QString separator = s.GetParamStr(Setting::FieldSeparator);
    // Both key lists are joined into one text with separators around them, so one search covers
    // them: with "," the lists "32" and "37,39" become ",32,37,39,".
    const QString guarded = separator + s.GetParamStr(Setting::SelectionKeys) + separator
        + s.GetParamStr(Setting::DirectionKeys) + separator;
    // A refused list counts as done: nothing is sent, no message appears and the next command
    // runs.
    if (refusedAsSafe(c.arg(1), guarded))
        return true;
    return sendCodes(settingWindow(), c.arg(1));
}

bool CommandInterpreter::hasTarget(quint64 window, int sendResult)
{
    // With the default result of -1 this is a check before sending, decided by the window alone.
    // After a send, 0 means that it worked, so a missing window is then no fault.
    if (window != 0 || sendResult == 0)
        return true;
    m_host.reportNoTarget(m_runningWord);
    return false;
}

bool CommandInterpreter::sendCodes(quint64 window, const QString &codes)
{
    // Codes of system-wide input work without a window: only a send that failed lacked one.
    if (Sender *sender = m_host.sender())
        hasTarget(window, sender->SendCodes(window, codes, kDelay, true));
    return true;
}

bool CommandInterpreter::pasteOutput(quint64 window, const QString &flags, bool perChar)
{
    Sender *sender = m_host.sender();
    // The sender is tested first, so that without one no missing window is reported.
    if (!sender || !hasTarget(window))
        return true;
    Sender::Options options = Sender::optionsFromFlags(flags);
    if (perChar) {
        // Typing character by character always takes the focus; the first flag plays no part.
        options.Focus = false;
        sender->PasteTextPerChar(window, outputString(), options);
    } else {
        sender->PasteText(window, outputString(), options);
    }
    return true;
}

bool CommandInterpreter::pasteString(const QString &text, const QString &flags)
{
    const quint64 window = settingWindow();
    if (!hasTarget(window))
        return true;
    if (Sender *sender = m_host.sender())
        sender->PasteText(window, text, Sender::optionsFromFlags(flags));
    return true;
}

bool CommandInterpreter::postKey(const Command &c, bool withKeyUp)
{
    int key = 0;
    // An argument that is not a number makes the command do nothing, without an error.
    if (!integerArgument(c.arg(1), &key))
        return true;
    return postNamedKey(key, withKeyUp);
}

bool CommandInterpreter::postNamedKey(int virtualKey, bool withKeyUp)
{
    const quint64 target = m_host.targetWindow();
    Sender *sender = m_host.sender();
    if (!sender || !hasTarget(target))
        return true;
    if (withKeyUp)
        sender->postKeyDownUp(target, virtualKey);
    else
        sender->postKeyDown(target, virtualKey);
    return true;
}

bool CommandInterpreter::postChar(const Command &c)
{
    int code = 0;
    // 0x10FFFF is the highest Unicode code point. The argument is decimal, so 65 posts an "A";
    // numbers outside the range are ignored.
    if (!integerArgument(c.arg(1), &code) || code < 0 || code > 0x10FFFF)
        return true;
    const quint64 target = m_host.targetWindow();
    if (Sender *sender = m_host.sender(); sender && hasTarget(target))
        sender->postChar(target, uint(code));
    return true;
}

bool CommandInterpreter::saveOutput(const QString &fileName)
{
    OutputText *output = m_host.outputText();
    if (!output)
        return true;
    // Built ahead of the checks because a blank name and a failed write share this text; only the
    // failed write gets the system's reason added.
    const QString what = QStringLiteral("Cannot create file \"%1\".").arg(shortenedFileName(fileName));
    if (SettingsStore::isBlank(fileName))
        return fail(what);
    if (!output->saveToFile(fileName))
        return fail(fileError(what, *output));
    return true;
}

bool CommandInterpreter::loadOutput(const QString &fileName)
{
    OutputText *output = m_host.outputText();
    if (!output)
        return true;
    const QString what = QStringLiteral("Cannot open file \"%1\".").arg(shortenedFileName(fileName));
    // A blank name fails here, before the output text is touched.
    if (SettingsStore::isBlank(fileName))
        return fail(what);
    if (!output->loadFromFile(fileName))
        return fail(fileError(what, *output));
    return true;
}

bool CommandInterpreter::clearOutput()
{
    if (OutputText *output = m_host.outputText())
        output->clear();
    return true;
}

bool CommandInterpreter::setFont(const QString &size)
{
    int points = 0;
    // The parser may have left something in points, so the fallback of 12 is set after the
    // failure, not before the call.
    if (!integerArgument(size, &points))
        points = 12;
    m_host.setOutputFontSize(points);
    return true;
}

bool CommandInterpreter::open(const QString &file, const QString &parameters)
{
    const LaunchPlan plan = LaunchPlan::forOpen(file, parameters);
    // A plan of the kind Nothing is dropped here, so the host is never asked to open it.
    if (plan.kind != LaunchPlan::Nothing)
        m_host.open(plan);
    return true;
}

bool CommandInterpreter::changeParam(const Command &c)
{
    SettingsStore &s = m_host.settings();
    int index = -1;
    // An unreadable index becomes -1 and is handed to the store like any other index.
    if (!integerArgument(c.arg(1), &index))
        index = -1;
    const QString op = c.arg(3);
    // Argument 3 selects the way: blank stores argument 2 as text, "+" or "-" treats it as an
    // amount, anything else changes nothing. With 90 stored, an amount of 20 and "+" give 110.
    if (SettingsStore::isBlank(op)) {
        s.SetParamStr(index, c.arg(2));
        return true;
    }
    if (op != QLatin1String("+") && op != QLatin1String("-"))
        return true;
    int amount = 0;
    if (!integerArgument(c.arg(2), &amount))
        amount = 0;
    // Widened to 64 bits before the sum, since two int values can exceed int: 2147483647 + 1 is
    // computed exactly and then held at 2147483647.
    const qint64 current = s.GetParamInt(index);
    const qint64 changed = op == QLatin1String("+") ? current + amount : current - amount;
    // Held in range rather than wrapped round to a value of the opposite sign.
    const qint64 lowest = std::numeric_limits<int>::min();
    const qint64 highest = std::numeric_limits<int>::max();
    s.SetParamInt(index, int(qBound(lowest, changed, highest)));
    return true;
}

bool CommandInterpreter::loadProfile(const QString &fileName)
{
    // With no name the settings would be saved nowhere at close; the current profile stays.
    if (SettingsStore::isBlank(fileName))
        return true;
    m_host.setProfileFileName(fileName);
    m_host.writeLog(QStringLiteral("Load Profile:") + shortenedFileName(fileName));
    m_host.settings().LoadProfileFile(fileName);
    // Comes after the load, so that it works with the settings of the new profile and not with the
    // old ones.
    m_host.setCurrent();
    return true;
}

bool CommandInterpreter::saveProfile(const QString &fileName)
{
    m_host.settings().SaveProfileFile(fileName);
    return true;
}

// The number is the one in the command word, 0 to 11 for CMD00 to CMD11.
bool CommandInterpreter::editOutput(int number)
{
    if (OutputText *output = m_host.outputText())
        OutputEditing::apply(*output, number);
    return true;
}

bool CommandInterpreter::macros()
{
    if (!m_host.outputText())
        return true;
    // outputString returns a text of its own, so runMacro can replace the output text and still
    // cut the macro from what was there before.
    return runMacro(outputString());
}
