/*
 * Measures how fast a simulated user types a text through a real keyboard session driven by a fake
 * clock, so elapsed time is simulated time. Every run goes through typeWithTiming, which
 * configures the settings, learns the keyboard from a scratch session and then types on a second
 * one. measureRate wraps it: for tuned requests it tries a grid of timings on a short trial and
 * repeats the full text with the fastest. The remaining functions turn a request and its result
 * into a JSON object or a table line.
 */
#include "RateRun.h"

#include "KeyboardKnowledge.h"
#include "SimulatedUser.h"

#include "fakes/FakeClock.h"
#include "selection/SelectorMode.h"
#include "session/KeyboardSession.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

// Runs start in the morning, so that no run of a day's length meets the clock's midnight.
constexpr qint64 kMorningMs = 8 * 3600 * 1000;
// Characters typed for each candidate timing of the search.
constexpr int kTuningChars = 200;

// The profile is loaded first so that the request's own choices override it. A timing field of 0
// leaves the setting as it stands. rejectionMs is never written here; it only travels with the
// timing.
void configure(SettingsStore &settings, const RateRequest &request, const RateTiming &timing)
{
    if (!request.profileFile.isEmpty())
        settings.LoadProfileFile(request.profileFile);
    settings.SetParamStr(Setting::KeyDefinitionFile, request.keyFile);
    settings.SetParamStr(Setting::SelectorMode, request.modeCode);
    settings.SetParamStr(Setting::SuggestionVisible, request.suggestions ? QStringLiteral("1") : QStringLiteral("0"));
    // The text is typed as the keys show it: no capital is added after a sentence's end.
    settings.SetParamInt(Setting::CapitalAfterSentenceEnd, 0);
    const QString vocabulary = settings.GetParamStr(Setting::MainVocabularyFile);
    // A relative vocabulary name that exists from the working directory is kept; otherwise it is
    // resolved against the data folder.
    if (QFileInfo(vocabulary).isRelative() && !QFileInfo::exists(vocabulary) && !request.dataFolder.isEmpty())
        settings.SetParamStr(Setting::MainVocabularyFile, QDir(request.dataFolder).absoluteFilePath(vocabulary));
    // In the clock mode the step is one turn of the hands.
    const SelectorModeEntry *entry = selectorModeByCode(request.modeCode);
    if (timing.stepMs > 0 && entry && entry->mode == SelectorMode::Clock) {
        settings.SetParamInt(Setting::ClockPeriod, timing.stepMs);
    } else if (timing.stepMs > 0) {
        // Both periods get the same step, so a mode that scans rows and then cells moves at one
        // pace.
        settings.SetParamInt(Setting::HorizontalStepPeriod, timing.stepMs);
        settings.SetParamInt(Setting::VerticalStepPeriod, timing.stepMs);
    }
    if (timing.selectionMs > 0)
        settings.SetParamInt(Setting::MinHoldTime, timing.selectionMs);
    // An empty gazeAssist matches neither branch below, and these settings keep what the profile
    // gave them.
    const int assistLines[] = {Setting::GazeDwellFollowsModel,      Setting::GazeDwellFloor,
                               Setting::GazeDwellCeiling,           Setting::GazeFilterMinCutoff,
                               Setting::GazeFilterSpeedCoefficient, Setting::GazeGraceTime};
    if (request.gazeAssist == QLatin1String("on")) {
        // Writes the defaults back explicitly, since the loaded profile may have changed them.
        for (int line : assistLines)
            settings.SetParamStr(line, settings.defaultValue(line));
    } else if (request.gazeAssist == QLatin1String("off")) {
        // As before these settings: the selection time on every key, the raw pointer, no grace.
        settings.SetParamInt(Setting::GazeDwellFollowsModel, 0);
        settings.SetParamInt(Setting::GazeFilterMinCutoff, 0);
        settings.SetParamInt(Setting::GazeGraceTime, 0);
    }
}

// Which timings the search varies for a mode; Nothing means the text is typed once with the
// configured values.
enum class Tunable { Nothing, Selection, StepAndSelection, Dwell, ClockPeriod };

// An unknown mode code counts as untunable, and modes not named here fall through to the search
// over both step and selection.
Tunable tunableOf(const QString &code)
{
    const SelectorModeEntry *entry = selectorModeByCode(code);
    if (!entry || entry->mode == SelectorMode::Click)
        return Tunable::Nothing; // a click has no timing
    if (entry->mode == SelectorMode::HoldStraight || entry->mode == SelectorMode::HoldShifted)
        return Tunable::Selection;
    if (entry->mode == SelectorMode::GazeArrows || entry->mode == SelectorMode::GazeMouse)
        return Tunable::Dwell;
    if (entry->mode == SelectorMode::Clock)
        return Tunable::ClockPeriod;
    return Tunable::StepAndSelection;
}

} // namespace

// Does one complete, independent run: the folder, the settings, the clock and the session are all
// new, so nothing carries over from one candidate timing to the next. request.user must not be
// null, as it is dereferenced below.
RateResult typeWithTiming(const RateRequest &request, const RateTiming &timing, qint64 limitMs)
{
    RateResult result;
    // Learnt words, saved work and the like stay in a folder of their own.
    QTemporaryDir folder;
    // The language models live beside the program, as in a program folder.
    if (!request.dataFolder.isEmpty())
        for (const QFileInfo &model :
             QDir(request.dataFolder).entryInfoList({QStringLiteral("LanguageModel-*.clm")}, QDir::Files))
            QFile::copy(model.absoluteFilePath(), QDir(folder.path()).absoluteFilePath(model.fileName()));
    KeyboardKnowledge knowledge;
    {
        // The scratch session has its own settings and clock and ends with this block, before the
        // measured session is built, so learning costs no measured time. It is configured
        // identically so that the knowledge fits the keyboard being measured.
        SettingsStore scratchSettings;
        configure(scratchSettings, request, timing);
        FakeClock scratchClock;
        KeyboardSession scratch(scratchSettings, scratchClock, folder.path());
        scratch.rebuild();
        knowledge.learn(scratch);
    }
    // Rates are later divided by the length of this normalised target, not by that of the raw
    // text.
    const QString target = knowledge.normalise(request.text, &result.skipped, request.chars);
    result.characters = int(target.size());

    SettingsStore settings;
    configure(settings, request, timing);
    FakeClock clock;
    clock.now = kMorningMs;
    KeyboardSession session(settings, clock, folder.path());
    session.rebuild();
    const SelectorModeEntry *entry = selectorModeByCode(request.modeCode);
    const bool clockMode = entry && entry->mode == SelectorMode::Clock;
    // Read back from the settings, so a timing passed as 0 is reported with the value really in
    // force. In the clock mode stepMs holds the clock period.
    result.timing = {settings.GetParamInt(clockMode ? Setting::ClockPeriod : Setting::HorizontalStepPeriod),
                     settings.GetParamInt(Setting::MinHoldTime), settings.GetParamInt(Setting::MaxHoldTime)};
    SimulatedUser user({session, clock, knowledge, *request.user, request.suggestions, request.seed});
    // The ten-minute floor governs up to 5 characters; a target of 10 gets 1,200,000 ms, or twenty
    // minutes.
    const qint64 limit = limitMs > 0 ? limitMs : std::max<qint64>(600000, qint64(target.size()) * 120000);
    const TypingOutcome outcome = user.type(target, limit);
    result.reached = outcome.reached;
    result.failure = outcome.failure;
    result.seconds = double(outcome.elapsedMs) / 1000.0;
    result.selections = outcome.selections;
    result.presses = outcome.presses;
    result.strayPresses = outcome.strayPresses;
    result.errorsMade = outcome.errorsMade;
    result.errorsLeft = outcome.errorsLeft;
    result.caretRepairs = outcome.caretRepairs;
    return result;
}

// Tuning is a plain grid search: a stepping mode tries up to 11 steps times 9 selection times, 99
// trial runs, before the final one.
RateResult measureRate(const RateRequest &request)
{
    const Tunable tunable = request.tuned ? tunableOf(request.modeCode) : Tunable::Nothing;
    if (tunable == Tunable::Nothing)
        return typeWithTiming(request, {});

    // The search types a shorter stretch with other draws than the measurement.
    RateRequest trial = request;
    // All candidates share this one seed, so they start from the same random sequence and differ
    // in their timing alone.
    trial.seed = request.seed + 7919;
    // A request for 50 characters is tried on 50, one for 1000 or for the whole text (0) on 200.
    trial.chars = request.chars > 0 ? std::min(request.chars, kTuningChars) : kTuningChars;
    // Built only to read the rejection time; the empty timing overrides nothing.
    SettingsStore profile;
    configure(profile, request, {});
    // Bounds the selection times worth trying: with a rejection time of 1000 ms and a margin of
    // 150, 700 is tried but 1000 and above are skipped.
    const int rejection = profile.GetParamInt(Setting::MaxHoldTime);
    const int hold = int(request.user->holdMarginMs);

    // The single 0 keeps the profile's step for modes where only the selection or dwell is
    // searched.
    std::vector<int> steps{0};
    if (tunable == Tunable::StepAndSelection)
        steps = {250, 300, 400, 500, 600, 700, 800, 1000, 1200, 1500, 2000};
    if (tunable == Tunable::ClockPeriod)
        steps = {800, 1000, 1200, 1500, 1800, 2000, 2500, 3000};
    const std::vector<int> selections = tunable == Tunable::Dwell
        ? std::vector<int>{300, 400, 500, 600, 700, 800, 1000, 1200, 1500, 2000, 2500}
        : tunable == Tunable::ClockPeriod ? std::vector<int>{0}
                                          : std::vector<int>{100, 200, 300, 400, 500, 700, 1000, 1500, 2000};
    // If every candidate is skipped, this stays all zeros and the final run uses the profile's
    // timing.
    RateTiming best;
    double bestRate = -1;
    double bestSeconds = 0;
    for (const int step : steps)
        for (const int selection : selections) {
            // A hold that always passes the rejection time never selects.
            if (tunable != Tunable::Dwell && tunable != Tunable::ClockPeriod && selection + hold >= rejection)
                continue;
            // A candidate slower than the best so far is given up as soon as it falls behind.
            const qint64 limit = bestRate > 0 ? qint64(bestSeconds * 1000) + 1 : 0;
            // All trials type the same target, so less time means a higher rate and the best time
            // can serve as the limit: after a best of 90.5 s, the next candidate may use 90,501
            // ms. Until one succeeds, the limit is 0, which selects the default.
            const RateResult result = typeWithTiming(trial, {step, selection, rejection}, limit);
            // A run that gives up scores 0. Starting from -1, the first candidate is still
            // accepted, so it remains the choice if none reaches the end.
            const double rate = result.reached ? result.wpm() : 0;
            // The strict comparison keeps the earlier candidate on a tie, which is the one with
            // the shorter step or selection.
            if (rate > bestRate) {
                bestRate = rate;
                bestSeconds = result.seconds;
                best = {step, selection, rejection};
            }
        }
    // The full text runs with the request's own seed and the default limit, not the trial's.
    return typeWithTiming(request, best);
}

QJsonObject rateJson(const RateRequest &request, const RateResult &result)
{
    // Rounds to a number of decimals: 12.34567 with 3 digits becomes 12.346.
    auto rounded = [](double value, int digits) {
        const double scale = std::pow(10.0, digits);
        return std::round(value * scale) / scale;
    };
    QJsonObject settings{{QStringLiteral("step_ms"), result.timing.stepMs},
                         {QStringLiteral("selection_ms"), result.timing.selectionMs},
                         {QStringLiteral("rejection_ms"), result.timing.rejectionMs}};
    QJsonObject json{
        {QStringLiteral("mode"), request.modeCode},
        {QStringLiteral("user"), QString::fromLatin1(request.user->name)},
        {QStringLiteral("timing"), request.tuned ? QStringLiteral("tuned") : QStringLiteral("defaults")},
        {QStringLiteral("suggestions"), request.suggestions},
        {QStringLiteral("gaze_assist"), request.gazeAssist.isEmpty() ? QStringLiteral("profile") : request.gazeAssist},
        {QStringLiteral("seed"), qint64(request.seed)},
        {QStringLiteral("reached"), result.reached},
        {QStringLiteral("characters"), result.characters},
        {QStringLiteral("seconds"), rounded(result.seconds, 3)},
        {QStringLiteral("wpm"), rounded(result.wpm(), 3)},
        {QStringLiteral("seconds_per_char"), rounded(result.secondsPerChar(), 4)},
        {QStringLiteral("selections_per_char"), rounded(result.selectionsPerChar(), 4)},
        {QStringLiteral("presses_per_char"), rounded(result.pressesPerChar(), 4)},
        {QStringLiteral("ksr"), rounded(result.ksr(), 4)},
        {QStringLiteral("errors_made"), result.errorsMade},
        {QStringLiteral("errors_left"), result.errorsLeft},
        {QStringLiteral("skipped"), result.skipped},
        {QStringLiteral("stray_presses"), result.strayPresses},
        {QStringLiteral("settings"), settings},
    };
    // The key is present only for unfinished runs, so readers should test "reached" first.
    if (!result.reached)
        json.insert(QStringLiteral("failure"), result.failure);
    return json;
}

// The columns follow the order in which rateTableRow appends its fields; change the two together.
QString rateTableHeader()
{
    return QStringLiteral("mode  user       timing    sugg  assist  chars   seconds    wpm   s/char  sel/char  "
                          "press/char    ksr  errors  left  skipped  step  select");
}

// Negative widths pad on the right for text, positive ones on the left for numbers. A value longer
// than its width is not cut and pushes the rest of the row along. The rejection time and stray
// presses appear only in the JSON.
QString rateTableRow(const RateRequest &request, const RateResult &result)
{
    QString row = QStringLiteral("%1 %2 %3 %4 ")
                      .arg(request.modeCode, -5)
                      .arg(QString::fromLatin1(request.user->name), -10)
                      .arg(request.tuned ? QStringLiteral("tuned") : QStringLiteral("defaults"), -9)
                      .arg(request.suggestions ? QStringLiteral("on") : QStringLiteral("off"), -4);
    row += QStringLiteral("%1 %2 %3 %4 %5 %6 ")
               .arg(request.gazeAssist.isEmpty() ? QStringLiteral("-") : request.gazeAssist, -6)
               .arg(result.characters, 6)
               .arg(result.seconds, 9, 'f', 1)
               .arg(result.wpm(), 6, 'f', 2)
               .arg(result.secondsPerChar(), 8, 'f', 2)
               .arg(result.selectionsPerChar(), 9, 'f', 2);
    row += QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
               .arg(result.pressesPerChar(), 11, 'f', 2)
               .arg(result.ksr(), 6, 'f', 3)
               .arg(result.errorsMade, 7)
               .arg(result.errorsLeft, 5)
               .arg(result.skipped, 8)
               .arg(result.timing.stepMs, 5)
               .arg(result.timing.selectionMs, 7);
    if (!result.reached)
        row += QStringLiteral("  NOT REACHED: ") + result.failure;
    return row;
}
