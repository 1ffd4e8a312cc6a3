/*
 * Stands in for the program while a test runs commands. The getters hand back whatever the public
 * fields hold, so a test fills those in first, runs the command, then reads calls and launches.
 * Lines in calls keep the order of the requests, but launch plans go whole into a list of their
 * own, so the order between the two lists is not known.
 */
#pragma once
#include "actions/CommandHost.h"
#include "actions/LaunchPlan.h"
#include "settings/SettingsStore.h"

#include <QStringList>

// The program as the command interpreter sees it: a real settings table, services that are
// plugged in by the test, and every other request recorded as one line in calls.
class RecordingCommandHost : public CommandHost
{
public:
    SettingsStore store;
    QChar separator = QLatin1Char(',');
    quint64 target = 0;
    // The four service pointers are borrowed: null until the test sets them and not deleted here,
    // so the objects must live as long as the host is used.
    OutputText *output = nullptr;
    Sender *sending = nullptr;
    SpeechService *voice = nullptr;
    SuggestionService *prediction = nullptr;
    QString stamp = QStringLiteral("2015_03_07-14_05_09");
    int workFileNames = 0;
    quint64 pointerWindow = 0;
    QStringList calls;
    QList<LaunchPlan> launches;

    SettingsStore &settings() override { return store; }
    QChar paramSeparator() const override { return separator; }
    quint64 targetWindow() const override { return target; }
    OutputText *outputText() override { return output; }
    Sender *sender() override { return sending; }
    SpeechService *speech() override { return voice; }
    SuggestionService *suggestions() override { return prediction; }

    QString WorkFileName(const QString &pattern) override
    {
        // Counted only, with no line in calls.
        ++workFileNames;
        // The fixed stamp makes names repeatable: "a*.txt" gives "a2015_03_07-14_05_09.txt", with
        // every * replaced. The default name holds no *, so it comes back without a stamp.
        QString name = pattern.isEmpty() ? QStringLiteral("SavedWork_.txt") : pattern;
        return name.replace(QLatin1Char('*'), stamp);
    }
    void writeLog(const QString &text) override { calls << QStringLiteral("log ") + text; }
    void showError(const QString &text) override { calls << QStringLiteral("error ") + text; }
    void setCurrent() override { calls << QStringLiteral("setCurrent"); }
    void loadKeyboardKeys(const QString &fileName) override
    {
        // The brackets keep an empty file name visible in the record.
        calls << QStringLiteral("loadKeyboardKeys [%1]").arg(fileName);
    }
    void setProfileFileName(const QString &fileName) override { calls << QStringLiteral("profile ") + fileName; }
    void startTargetPick() override { calls << QStringLiteral("startTargetPick"); }
    void setQuickPickPending() override { calls << QStringLiteral("quickPickPending"); }
    void undoLastKey() override { calls << QStringLiteral("undoLastKey"); }
    void advanceShift() override { calls << QStringLiteral("shift"); }
    void setOutputFontSize(int size) override { calls << QStringLiteral("font %1").arg(size); }
    quint64 windowAtPointer() override
    {
        calls << QStringLiteral("windowAtPointer");
        return pointerWindow;
    }
    void reportNoTarget(const QString &command) override { calls << QStringLiteral("noTarget ") + command; }
    void open(const LaunchPlan &plan) override { launches << plan; }
};
