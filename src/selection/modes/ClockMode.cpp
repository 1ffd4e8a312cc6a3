#include "ClockMode.h"

#include "core/Clock.h"
#include "core/Fields.h"
#include "keyboard/KeyboardModel.h"
#include "selection/SelectionContext.h"
#include "selection/SwitchKeys.h"

#include <algorithm>
#include <cmath>

namespace {
// The hands move in steps of this many degrees: smooth enough, and a key is drawn again only
// when its hand has moved.
constexpr int kHandStepDegrees = 6;
// At most this many frames a second.
constexpr int kFrameMs = 33;
// The likeliest keys are framed, at most this many, and only those clearly likelier than the
// rest: framing one of many alike keys would only draw the eye to it.
constexpr int kEmphasised = 3;
constexpr double kEmphasisOverEven = 2.0;
// The key probabilities are too sure of themselves (a key given 0.9, mostly a word offered, is the
// one wanted one time in five): raised to this power they give the keys people choose the most
// likelihood, on the typing of the dialogue texts we tune on.
constexpr double kPriorCalibration = 0.7;
// No key's share of the turn is wider than this many spreads of the user's presses.
constexpr double kSeparationSpreads = 6.0;
// A first press this close to the chosen key's noon was aimed at it.
constexpr double kAimedWithinSpreads = 2.5;
// The leads after a choice and after a press are the times by which the user is ready nine times
// in ten (after a choice looking at the words offered, say), learned in steps from noons soon
// after the lead taken or let go.
constexpr double kReadyQuantile = 0.9;
constexpr double kReadyStepMs = 100;
constexpr qint64 kTakenNearLeadMs = 100;
constexpr qint64 kMissedNearLeadMs = 400;
// Dealt before the language model was there, the keys are asked for their chances this often
// until it is, and dealt again by them while no press has been made.
constexpr qint64 kAskPriorsAgainMs = 500;

bool undoesLastChoice(const KeyboardModel &model, int keyIndex)
{
    // A backspace right after a choice says the choice was wrong: its timing is not learned.
    if (keyIndex < 0 || keyIndex >= model.keyActions.size())
        return false;
    QString action = model.keyActions[keyIndex];
    if (action.startsWith(model.FieldSeparator))
        action = Fields::extract(action, 2, model.FieldSeparator);
    action = action.trimmed().toUpper();
    return action == QLatin1String("CMD08") || action == QLatin1String("UNDO");
}
} // namespace

ClockMode::ClockMode(SelectionContext &context)
    : SelectionMode(context)
    , m_density(context.pressDensity)
    , m_settings(context.clockSettings)
{
    m_inference.setPeriodMs(m_settings.periodMs);
    m_inference.setThreshold(m_settings.threshold);
}

qint64 ClockMode::nowMs() const
{
    return m_context.clock.monotonicMs();
}

void ClockMode::activate()
{
    restart();
    m_context.presenter.repaintKeyboard();
}

QList<int> ClockMode::keysOnShow() const
{
    const KeyboardModel &m = m_context.model;
    QList<int> keys;
    for (int row = 0; row < m.RowCount; ++row)
        for (int col = 0; col < m.ColCount; ++col)
            if (m.cell(col, row).KeyIndex >= 0)
                keys << m.cell(col, row).KeyIndex;
    return keys;
}

void ClockMode::restart()
{
    const QList<int> keys = keysOnShow();
    QList<double> priors = m_context.actions.keyPriors(keys);
    m_priorsKnown = priors.size() == keys.size();
    m_priorsAskedMs = nowMs();
    m_kindOfKey.clear();
    if (!m_priorsKnown) {
        priors = QList<double>(keys.size(), 1.0);
    } else if (const QList<KeyUseShares::Kind> kinds = m_context.actions.keyKinds(keys); kinds.size() == keys.size()) {
        // The model cannot know how often this user takes text back or runs a command: what
        // they did so far tells.
        priors = m_context.keyUse.reweigh(kinds, priors);
        for (qsizetype i = 0; i < keys.size(); ++i)
            m_kindOfKey.insert(keys[i], kinds[i]);
    }
    for (double &prior : priors)
        prior = prior > 0 ? std::pow(prior, kPriorCalibration) : prior;
    m_inference.setSeparationMs(kSeparationSpreads * 1000 * m_density.spread());
    m_inference.setRestartLeadMs(int(std::lround(m_readyMs)));
    m_inference.restart(keys, priors, nowMs());
    m_lastPressMs = nowMs();
    m_arrangedMs = nowMs();
    m_pressArrangements.clear();
}

void ClockMode::keyDown(int key)
{
    if (!m_context.keys.isSelectKey(key))
        return;
    m_downMs = nowMs();
    if (m_settings.minimumPressMs <= 0)
        pressAt(m_downMs);
}

void ClockMode::keyUp(int, bool selectKey, quint32 held)
{
    if (!selectKey || m_downMs < 0)
        return;
    const qint64 down = m_downMs;
    m_downMs = -1;
    if (m_settings.minimumPressMs > 0 && qint64(held) >= m_settings.minimumPressMs)
        pressAt(down);
}

void ClockMode::pressAt(qint64 ms)
{
    if (ms - m_lastPressMs > m_settings.idleForgetMs)
        m_inference.forgetPresses();
    m_lastPressMs = ms;
    m_pressArrangements.append({m_arrangedMs, m_inference.leadMs()});
    const int chosen = m_inference.press(ms, m_density);
    if (chosen < 0) {
        m_inference.setSeparationMs(kSeparationSpreads * 1000 * m_density.spread());
        m_inference.setPressLeadMs(int(std::lround(m_pressReadyMs)));
        m_inference.respread(nowMs());
        m_arrangedMs = nowMs();
        m_context.presenter.repaintKeyboard();
        return;
    }
    if (const auto kind = m_kindOfKey.constFind(chosen); kind != m_kindOfKey.cend())
        m_context.keyUse.noteChoice(*kind);
    if (!undoesLastChoice(m_context.model, chosen))
        for (double offset : m_pendingOffsets)
            m_density.learn(offset);
    m_pendingOffsets.clear();
    const int target = m_inference.targetOfKey(chosen);
    learnReadiness(target);
    for (int press = 0; press < m_inference.presses().size(); ++press)
        m_pendingOffsets << m_inference.pressOffset(press, target);
    // The priors of the next choice follow the text with this key in it. Should the key's command
    // have shown another keyboard, this mode is already retired and its restart harmless.
    m_context.chooseKey(chosen);
    restart();
    m_context.presenter.repaintKeyboard();
}

void ClockMode::learnReadiness(int target)
{
    // Presses forgotten after a pause leave the first one kept aimed at a later arrangement.
    const QList<qint64> &presses = m_inference.presses();
    if (target < 0 || presses.isEmpty() || presses.size() != m_pressArrangements.size())
        return;
    const qint64 period = m_inference.periodMs();
    for (qsizetype press = 0; press < presses.size(); ++press) {
        // Only a press aimed at the chosen key's noon says when the user was ready.
        const double offset = m_inference.pressOffset(int(press), target);
        if (std::abs(offset) > kAimedWithinSpreads * m_density.spread())
            continue;
        const qint64 aimed = presses[press] - std::llround(offset * 1000);
        const Arrangement &arrangement = m_pressArrangements[press];
        const qint64 sinceLead = aimed - arrangement.sinceMs - arrangement.leadMs;
        if (sinceLead < -1)
            continue; // a noon during the lead: it says nothing about the lead
        const qint64 turns = (sinceLead + 1) / period;
        const qint64 firstNoonAfterLead = sinceLead - turns * period;
        // The first press follows the lead after a choice, the others the lead after a press.
        double &ready = press == 0 ? m_readyMs : m_pressReadyMs;
        const int shortest = press == 0 ? ClockInference::kLeadMs : ClockInference::kPressLeadMs;
        // The lead follows the kReadyQuantile quantile of the user's readiness: a noon near the
        // lead let go moves it up a step, a noon near the lead taken moves it down a smaller one.
        if (turns == 1 && firstNoonAfterLead <= kMissedNearLeadMs)
            ready += kReadyStepMs * kReadyQuantile;
        else if (turns == 0 && firstNoonAfterLead <= kTakenNearLeadMs)
            ready -= kReadyStepMs * (1 - kReadyQuantile);
        ready = std::clamp(ready, double(shortest), ClockInference::kLeadMs + period / 2.0);
    }
}

void ClockMode::tick()
{
    const qint64 now = nowMs();
    // At start-up the language model may still be loading: the first choice need not be made
    // among seventy keys alike once it is there.
    if (!m_priorsKnown && m_pressArrangements.isEmpty() && now - m_priorsAskedMs >= kAskPriorsAgainMs) {
        m_priorsAskedMs = now;
        const QList<int> keys = keysOnShow();
        if (m_context.actions.keyPriors(keys).size() == keys.size()) {
            restart();
            m_context.presenter.repaintKeyboard();
        }
    }
    if (now - m_lastPaintMs < kFrameMs)
        return;
    m_lastPaintMs = now;
    m_context.presenter.repaintKeyboard();
}

CellOverlay ClockMode::overlay(int col, int row) const
{
    CellOverlay overlay;
    const KeyboardModel &m = m_context.model;
    if (!m.inGrid(col, row))
        return overlay;
    const int target = m_inference.targetOfKey(m.cell(col, row).KeyIndex);
    if (target < 0)
        return overlay;
    const int degrees = int(m_inference.handDegrees(target, nowMs()));
    overlay.clockHandDegrees = (degrees / kHandStepDegrees * kHandStepDegrees) % 360;
    int ahead = 0;
    const double mine = m_inference.targets()[size_t(target)].logPosterior;
    for (const ClockInference::Target &other : m_inference.targets())
        if (other.logPosterior > mine)
            ++ahead;
    overlay.emphasis =
        ahead < kEmphasised && m_inference.posterior(target) > kEmphasisOverEven / double(m_inference.targets().size());
    return overlay;
}
