#pragma once
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include "actions/Sender.h"

#include <functional>

class CommandHost;

// The key command language: a command word with up to seven arguments, or a list of such
// commands joined by "MULTI,". Keeps no state between calls; everything it reads or changes
// is reached through the host.
class CommandInterpreter
{
public:
    explicit CommandInterpreter(CommandHost &host);

    void RunCommand(const QString &text);
    // Runs the first bracketed part of the text after removing it from the output text.
    void RunMacro(const QString &text);

    // The items of a command list, in order, empty ones left out.
    static QStringList listItems(const QString &text);
    // Fields 1 to 8 of a single command; missing ones are empty, later text is ignored.
    static QStringList fields(const QString &text, QChar separator);
    // Upper case for a-z only: command words never depend on the locale.
    static QString upperAscii(const QString &text);
    // Whether SENDCMDSAFE refuses a code list: too short, no key code in its first code, or
    // that key code found among the selection switch and direction keys (guardedKeys).
    static bool refusedAsSafe(const QString &codes, const QString &guardedKeys);

    static const QString kListMarker;    // "MULTI,"
    static const QString kSavedWorkFile; // "SavedWork_.txt"
    // Macros that run MACROS again nest at most this deep.
    static constexpr int kMaxMacroDepth = 64;

private:
    struct Command {
        QString word;
        QStringList arguments; // arguments 1..7 at index 0..6
        QString workFile;
        QString arg(int n) const { return arguments.value(n - 1); }
    };
    using Handler = std::function<bool(CommandInterpreter &, const Command &)>;
    enum SpeakMode { SpeakBySetting, SpeakSynchronous, SpeakAsynchronous, SpeakWithVoiceSettings };
    static const QHash<QString, Handler> &table();

    // Each returns false when the command failed and the rest of its list is abandoned.
    bool runText(const QString &text);
    bool runSingle(const QString &text);
    bool runMacro(const QString &text);
    bool fail(const QString &message);

    quint64 settingWindow();
    // False, with the fault reported, when a send had no window to go to: none given, and the
    // send (when one was tried, its result) failed.
    bool hasTarget(quint64 window, int sendResult = -1);
    QString outputString();

    bool speak(SpeakMode mode);
    bool sendSafe(const Command &c);
    bool sendCodes(quint64 window, const QString &codes);
    bool pasteOutput(quint64 window, const QString &flags, bool perChar);
    bool pasteString(const QString &text, const QString &flags);
    bool postKey(const Command &c, bool withKeyUp);
    bool postChar(const Command &c);
    bool postNamedKey(int virtualKey, bool withKeyUp);
    bool saveOutput(const QString &fileName);
    bool loadOutput(const QString &fileName);
    bool clearOutput();
    bool setFont(const QString &size);
    bool open(const QString &file, const QString &parameters);
    bool changeParam(const Command &c);
    bool loadProfile(const QString &fileName);
    bool saveProfile(const QString &fileName);
    bool editOutput(int number);
    bool macros();
    void afterCommand();

    CommandHost &m_host;
    QString m_error;
    int m_macroDepth = 0;
    QString m_runningWord; // the command word being run, for the reports of its faults
};
