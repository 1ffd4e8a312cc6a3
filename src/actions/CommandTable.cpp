// The command words of the key command language and what each one does.
#include "CommandInterpreter.h"

#include "CommandHost.h"
#include "SuggestionService.h"
#include "settings/SettingsStore.h"

namespace {
// The virtual keys that CMD00S to CMD11S post: space, left, right, up, down, home, end,
// return, backspace, delete, page up, page down.
constexpr int kPostedKeys[] = {32, 37, 39, 38, 40, 36, 35, 13, 8, 46, 33, 34};
} // namespace

// Maps each command word to its handler. The map is built at the first call and shared by all
// interpreters, so no handler may capture one: the running interpreter arrives as i and the cut
// command as c. Words must be entered in upper case, because runSingle looks them up after
// upperAscii and would never find another spelling. A handler returns false only to abandon the
// rest of the list.
const QHash<QString, CommandInterpreter::Handler> &CommandInterpreter::table()
{
    using C = CommandInterpreter;
    using A = const Command &;
    static const QHash<QString, Handler> words = [] {
        QHash<QString, Handler> t;
        t[QStringLiteral("SPEAK")] = [](C &i, A) { return i.speak(SpeakBySetting); };
        t[QStringLiteral("SPEAKS")] = [](C &i, A) { return i.speak(SpeakSynchronous); };
        t[QStringLiteral("SPEAKA")] = [](C &i, A) { return i.speak(SpeakAsynchronous); };
        t[QStringLiteral("SPEAK1")] = [](C &i, A) { return i.speak(SpeakWithVoiceSettings); };
        t[QStringLiteral("SETTARGET")] = [](C &i, A) {
            i.m_host.startTargetPick();
            return true;
        };
        t[QStringLiteral("SHIFT")] = [](C &i, A) {
            i.m_host.advanceShift();
            return true;
        };
        t[QStringLiteral("SENDCMDSAFE")] = [](C &i, A c) { return i.sendSafe(c); };
        t[QStringLiteral("SENDCMDTARGET")] = [](C &i, A c) {
            // Asking for the window at the pointer also clicks there, so it must be called just
            // once per command.
            return i.sendCodes(i.m_host.windowAtPointer(), c.arg(1));
        };
        // The SENDCMD, SENDMEMO and SENDSTRING words without TARGET take the window from the
        // settings; CMDKEY, CMDCHAR, POSTKEYDOWNUP and the CMD00S group use the window picked in
        // memory. The two can differ.
        t[QStringLiteral("SENDCMD")] = [](C &i, A c) { return i.sendCodes(i.settingWindow(), c.arg(1)); };
        t[QStringLiteral("SENDMEMOTARGET")] = [](C &i, A) {
            return i.pasteOutput(i.m_host.windowAtPointer(), QStringLiteral("1000"), false);
        };
        // The words ending in 0 and 1 share this handler and behave alike; the one ending in 2
        // types character by character instead.
        const Handler memo = [](C &i, A) { return i.pasteOutput(i.settingWindow(), QStringLiteral("1000"), false); };
        t[QStringLiteral("SENDMEMO0")] = memo;
        t[QStringLiteral("SENDMEMO1")] = memo;
        t[QStringLiteral("SENDMEMO2")] = [](C &i, A) {
            return i.pasteOutput(i.settingWindow(), QStringLiteral("0000"), true);
        };
        // Like the SENDMEMO words, but the user supplies the flags: SENDMEMOPRO0 with "1000" does
        // the same as SENDMEMO0.
        const Handler memoPro = [](C &i, A c) { return i.pasteOutput(i.settingWindow(), c.arg(1), false); };
        t[QStringLiteral("SENDMEMOPRO0")] = memoPro;
        t[QStringLiteral("SENDMEMOPRO1")] = memoPro;
        t[QStringLiteral("SENDMEMOPRO2")] = [](C &i, A c) { return i.pasteOutput(i.settingWindow(), c.arg(1), true); };
        // Argument 1 is the text and argument 2 the flags. The text cannot contain the parameter
        // separator: with "," a text "a,b" would arrive as the text "a" with the flags "b".
        const Handler sendString = [](C &i, A c) { return i.pasteString(c.arg(1), c.arg(2)); };
        t[QStringLiteral("SENDSTRING0")] = sendString;
        t[QStringLiteral("SENDSTRING1")] = sendString;
        t[QStringLiteral("MACROS")] = [](C &i, A) { return i.macros(); };
        t[QStringLiteral("POSTKEYDOWNUP")] = [](C &i, A c) { return i.postKey(c, true); };
        t[QStringLiteral("EXECUTE")] = [](C &i, A c) { return i.open(c.arg(1), c.arg(2)); };
        t[QStringLiteral("SAVEFILE")] = [](C &i, A c) { return i.saveOutput(c.arg(1)); };
        t[QStringLiteral("LOADFILE")] = [](C &i, A c) { return i.loadOutput(c.arg(1)); };
        // SAVE without a name falls back to the fixed file, where SAVEFILE without one fails with
        // a message. LOAD uses the same fallback, so a bare SAVE and a bare LOAD belong together.
        const Handler save = [](C &i, A c) { return i.saveOutput(c.arg(1).isEmpty() ? kSavedWorkFile : c.arg(1)); };
        t[QStringLiteral("SAVE")] = save;
        t[QStringLiteral("S")] = save;
        const Handler load = [](C &i, A c) { return i.loadOutput(c.arg(1).isEmpty() ? kSavedWorkFile : c.arg(1)); };
        t[QStringLiteral("LOAD")] = load;
        t[QStringLiteral("L")] = load;
        const Handler clear = [](C &i, A) { return i.clearOutput(); };
        t[QStringLiteral("CLEAR")] = clear;
        t[QStringLiteral("C")] = clear;
        const Handler font = [](C &i, A c) { return i.setFont(c.arg(1)); };
        t[QStringLiteral("FONT")] = font;
        t[QStringLiteral("F")] = font;
        // Without a file the calculator is started; argument 2 is passed on in either case.
        const Handler exec = [](C &i, A c) {
            return i.open(c.arg(1).isEmpty() ? QStringLiteral("calc.exe") : c.arg(1), c.arg(2));
        };
        t[QStringLiteral("EXEC")] = exec;
        t[QStringLiteral("E")] = exec;
        t[QStringLiteral("CHANGEPARAM")] = [](C &i, A c) { return i.changeParam(c); };
        // Changes one setting and applies it at once. CHANGEPARAM leaves out the second step, so a
        // list can change several settings and end with one SETCURRENTSETTINGS. The result can be
        // ignored because changeParam always returns true.
        t[QStringLiteral("SETPARAM")] = [](C &i, A c) {
            i.changeParam(c);
            i.m_host.setCurrent();
            return true;
        };
        t[QStringLiteral("SETCURRENTSETTINGS")] = [](C &i, A) {
            i.m_host.setCurrent();
            return true;
        };
        t[QStringLiteral("LOADPROFILE")] = [](C &i, A c) { return i.loadProfile(c.arg(1)); };
        t[QStringLiteral("SAVEPROFILE")] = [](C &i, A c) { return i.saveProfile(c.arg(1)); };
        t[QStringLiteral("LOADKEYBOARDKEYS")] = [](C &i, A c) {
            i.m_host.loadKeyboardKeys(c.arg(1));
            return true;
        };
        t[QStringLiteral("VOCABULARY")] = [](C &i, A) {
            if (SuggestionService *s = i.m_host.suggestions())
                s->AddWordsToVocabulary(false);
            return true;
        };
        t[QStringLiteral("VOCABULARYLAST")] = [](C &i, A) {
            if (SuggestionService *s = i.m_host.suggestions())
                s->AddWordsToVocabulary(true);
            return true;
        };
        // Posts the key-down alone; POSTKEYDOWNUP is the word that also posts the release.
        t[QStringLiteral("CMDKEY")] = [](C &i, A c) { return i.postKey(c, false); };
        t[QStringLiteral("CMDCHAR")] = [](C &i, A c) { return i.postChar(c); };
        t[QStringLiteral("CMDQUICK")] = [](C &i, A c) {
            if (SuggestionService *s = i.m_host.suggestions())
                s->PickSuggestion(c.arg(1));
            return true;
        };
        t[QStringLiteral("SUGGESTION")] = [](C &i, A c) {
            int n = 0;
            // The user counts from 1 and the service from 0, so "1" picks index 0. Zero, negative
            // and unreadable numbers are ignored; an upper limit is not checked here.
            if (SuggestionService *s = i.m_host.suggestions();
                s && SettingsStore::parseDecimal(c.arg(1).trimmed(), &n) && n >= 1)
                s->pickSuggestionAt(n - 1);
            return true;
        };
        t[QStringLiteral("UNDO")] = [](C &i, A) {
            i.m_host.undoLastKey();
            return true;
        };
        t[QStringLiteral("SUGGESTIONCLICK")] = [](C &i, A) {
            i.m_host.setQuickPickPending();
            return true;
        };
        t[QStringLiteral("CMDA0")] = [](C &i, A) { return i.clearOutput(); };
        t[QStringLiteral("CMDA1")] = [](C &i, A c) { return i.saveOutput(c.workFile); };
        t[QStringLiteral("CMDA2")] = [](C &i, A) { return i.open(QStringLiteral("calc.exe"), QString()); };
        // The && keeps Notepad from opening when the save failed, and the false then brings up the
        // error message. Both steps use the name stamped before the command began.
        t[QStringLiteral("CMDA3")] = [](C &i, A c) {
            return i.saveOutput(c.workFile) && i.open(QStringLiteral("notepad.exe"), c.workFile);
        };
        // CMD00..CMD11 edit the output text; CMD00S..CMD11S post the same keys to the target,
        // the Enter of CMD07S as a key-down alone.
        for (int n = 0; n < 12; ++n) {
            // Padded to two digits: n = 7 gives "CMD07", which applies edit 7, and "CMD07S", which
            // posts key 13. The order of kPostedKeys must therefore match the numbers that
            // OutputEditing::apply takes, and its length the loop's limit.
            const QString word = QStringLiteral("CMD%1").arg(n, 2, 10, QLatin1Char('0'));
            // n is captured by value because the handlers outlive the loop.
            t[word] = [n](C &i, A) { return i.editOutput(n); };
            t[word + QLatin1Char('S')] = [n](C &i, A) { return i.postNamedKey(kPostedKeys[n], n != 7); };
        }
        return t;
    }();
    return words;
}
