#include "GazeMode.h"

#include "keyboard/KeyboardModel.h"
#include "selection/GazePoint.h"
#include "selection/KeyDwell.h"
#include "selection/KeyTargetResizing.h"
#include "selection/PressTiming.h"
#include "selection/SelectionContext.h"
#include "selection/SwitchKeys.h"

#include <algorithm>

void GazeMode::activate()
{
    // The dwell starts at the activation, on the cell under the marker: a dwell on the first
    // cell would otherwise carry out a key the user never looked at.
    m_filter.reset();
    m_fixation.reset();
    m_heldAfterChoice = {};
    m_left = {};
    m_probabilitiesValid = false;
    followGaze();
    startDwell();
    m_context.gaze.PrevCol = -100;
    m_context.gaze.PrevRow = -100;
    setGazedState(KeyState::Current);
    m_context.presenter.placeGazeMarker(m_context.gaze.markerTopLeft());
    m_context.presenter.repaintKeyboard();
}

void GazeMode::setGazedState(KeyState state)
{
    // A cell held down by the mouse keeps its pressed look, so that the click still carries it
    // out when the button comes up.
    const KeyboardModel &m = m_context.model;
    if (m_context.currentIsCell() && m.cell(m.CurCol, m.CurRow).state != KeyState::Pressed)
        m_context.setCurrentState(state);
}

void GazeMode::followGaze()
{
    KeyboardModel &m = m_context.model;
    GazePoint &gaze = m_context.gaze;
    gaze.PrevCol = m.CurCol;
    gaze.PrevRow = m.CurRow;
    const QPoint under = gaze.cellUnder(m, m_context.keyboardPictureSize());
    QPoint cell = under;
    if (m_source == Source::Pointer && m_context.gazeAssist.dwell.followsModel) {
        // After a selection the gaze keeps meaning the key it chose until it moves: a gaze that
        // has not moved never finds another key under it because the text before the caret
        // changed (nor because the filtered point settles across a border).
        const QPoint point(gaze.GazeX, gaze.GazeY);
        const bool moved = (point - m_heldAfterChoice.point).manhattanLength() > m_context.gazeAssist.fixation.radiusPx;
        if (m_heldAfterChoice.held && !moved)
            cell = m_heldAfterChoice.cell;
        else
            cell = KeyTargetResizing::cellFor(
                m, point, under, [this](int key) { return keyProbability(key); }, m_context.gazeAssist.resizing);
        m_heldAfterChoice.held = m_heldAfterChoice.held && !moved;
    }
    // Moves inside a cell keep the dwell; entering another cell starts it.
    if (cell.x() == gaze.PrevCol && cell.y() == gaze.PrevRow)
        return;
    leaveCell();
    m.CurCol = cell.x();
    m.CurRow = cell.y();
    if (m_context.currentIsCell())
        enterCell();
}

void GazeMode::lookAway()
{
    setGazedState(KeyState::Normal);
    leaveCell();
    m_context.model.CurCol = -1;
    m_context.model.CurRow = -1;
}

void GazeMode::startDwell(bool repeat)
{
    m_context.press.begin(m_context.now());
    m_dwellMs = dwellOfCurrentKey();
    // A key just carried out under a lingering gaze (the eyes still on their way to the next
    // key) is never carried out again sooner than the selection time; where the dwell follows
    // the model, not before the longest dwell: a likely key repeated too soon was typed twice
    // while the eyes set off for the next one.
    if (repeat) {
        const KeyDwell::Settings &settings = m_context.gazeAssist.dwell;
        const int key = m_context.currentKey();
        const bool assisted = settings.followsModel && m_source == Source::Pointer && key >= 0 && modelKnowsKeys();
        const int selection = m_context.press.dwellTime();
        m_dwellMs = std::max(m_dwellMs,
                             assisted ? selection * std::clamp(settings.ceilingPercent, 100, 1000) / 100 : selection);
    }
}

void GazeMode::leaveCell()
{
    const PressTiming &press = m_context.press;
    if (!m_context.currentIsCell() || !press.active())
        return;
    const quint32 now = m_context.now();
    // A cell passed through while the one before is still kept is no dwell worth keeping: the
    // tremor of a point on a border must not wipe out the dwell it keeps coming back to.
    if (m_left.kept && qint64(now - m_left.leftAt) <= m_context.gazeAssist.graceMs
        && qint32(press.start() - m_left.leftAt) >= 0)
        return;
    m_left = {true, QPoint(m_context.model.CurCol, m_context.model.CurRow), press.start(), now, m_dwellMs};
}

void GazeMode::enterCell()
{
    const quint32 now = m_context.now();
    const QPoint cell(m_context.model.CurCol, m_context.model.CurRow);
    const int grace = m_context.gazeAssist.graceMs;
    if (grace > 0 && m_left.kept && m_left.cell == cell && qint64(now - m_left.leftAt) <= grace) {
        // The time away does not count: the dwell goes on where it stopped.
        m_context.press.begin(m_left.start + (now - m_left.leftAt));
        m_dwellMs = m_left.dwellMs;
        m_left.kept = false;
        return;
    }
    startDwell();
}

int GazeMode::dwellOfCurrentKey()
{
    const int selection = m_context.press.dwellTime();
    const KeyDwell::Settings &settings = m_context.gazeAssist.dwell;
    const int key = m_context.currentKey();
    // The direction keys of mode 4 rest on every key between two targets: a likely key on the
    // way would be typed by a short dwell, so there each key keeps the selection time.
    if (!settings.followsModel || key < 0 || m_source == Source::Arrows)
        return selection;
    const double probability = keyProbability(key);
    if (m_knownKeys < 0)
        return selection;
    return std::max<int>(PressTiming::kMinimumDwellMs,
                         KeyDwell::dwellMs(selection, probability, m_knownKeys, settings));
}

double GazeMode::keyProbability(int key)
{
    refreshProbabilities();
    return m_probabilities.value(key, -1.0);
}

bool GazeMode::modelKnowsKeys()
{
    refreshProbabilities();
    return m_knownKeys >= 0;
}

void GazeMode::refreshProbabilities()
{
    // The probabilities change with the text: they are asked once after every selection (and
    // again after a while, for text typed some other way), not on every sample.
    constexpr quint32 kFreshMs = 500;
    const quint32 now = m_context.now();
    if (!m_probabilitiesValid || now - m_probabilitiesAt > kFreshMs) {
        m_probabilitiesValid = true;
        m_probabilitiesAt = now;
        m_probabilities.clear();
        m_knownKeys = -1;
        const KeyboardModel &m = m_context.model;
        QList<int> keys;
        for (int row = 0; row < m.RowCount; ++row)
            for (int col = 0; col < m.ColCount; ++col)
                if (const int k = m.cell(col, row).KeyIndex; k >= 0 && !keys.contains(k))
                    keys << k;
        const QList<double> probabilities = m_context.actions.keyProbabilities(keys);
        if (probabilities.size() == keys.size()) {
            m_knownKeys = 0;
            for (qsizetype i = 0; i < keys.size(); ++i) {
                m_probabilities.insert(keys[i], probabilities[i]);
                if (probabilities[i] >= 0)
                    ++m_knownKeys;
            }
        }
    }
}

void GazeMode::keyDown(int key)
{
    if (m_source != Source::Arrows || !m_context.keys.IsArrowKey(key))
        return;
    const SwitchKeys &keys = m_context.keys;
    setGazedState(KeyState::Normal);
    m_context.gaze.moveByArrows(key == keys.arrow(SwitchKeys::Left), key == keys.arrow(SwitchKeys::Up),
                                key == keys.arrow(SwitchKeys::Right), key == keys.arrow(SwitchKeys::Down),
                                m_context.keyboardPictureSize());
    followGaze();
    setGazedState(KeyState::Current);
    m_context.presenter.placeGazeMarker(m_context.gaze.markerTopLeft());
}

void GazeMode::keyUp(int, bool selectKey, quint32)
{
    if (selectKey)
        m_context.press.end();
}

void GazeMode::tick()
{
    PressTiming &press = m_context.press;
    // Off the keys, or while a menu or dialog is open, the dwell is held at its start. A dwell
    // begun before midnight starts over instead of waiting for the clock to come round again.
    if (!m_context.currentIsCell() || press.elapsed(m_context.now()) < 0 || m_context.presenter.menuOrDialogOpen())
        press.begin(m_context.now());
    const qint64 dwell = m_dwellMs;
    m_context.presenter.drawProgress(
        {SelectionPresenter::ProgressPhase::Select, dwell, qAbs(dwell - press.elapsed(m_context.now()))});
    if (m_source == Source::Pointer)
        samplePointer();
    // A point still on its way (a head pointer sweeping, the gaze passing over keys) earns no
    // short dwell: only a key the point rests on is carried out before the selection time.
    const qint64 needed = m_source == Source::Pointer && !m_fixation.resting(m_context.now())
        ? std::max<qint64>(m_dwellMs, press.dwellTime())
        : m_dwellMs;
    if (press.elapsed(m_context.now()) <= needed || m_context.presenter.menuOrDialogOpen()) {
        // Only the gazed key is drawn again, and only when its ring has grown by a step.
        if (dwellShown() != m_dwellPainted) {
            m_dwellPainted = dwellShown();
            m_context.presenter.repaintKeyboard();
        }
        return;
    }
    if (m_context.currentIsCell())
        m_context.chooseKey(m_context.currentKey());
    m_probabilitiesValid = false;
    m_heldAfterChoice = {true, QPoint(m_context.gaze.GazeX, m_context.gaze.GazeY),
                         QPoint(m_context.model.CurCol, m_context.model.CurRow)};
    m_context.gaze.PrevCol = -100;
    m_context.gaze.PrevRow = -100;
    // Resting on the cell carries it out again after another full dwell, as long as its key
    // now needs after the text with the key in it.
    m_left = {};
    startDwell(true);
    setGazedState(KeyState::Current);
    m_context.presenter.repaintKeyboard();
}

bool GazeMode::pointerMove(int x, int y)
{
    if (m_source != Source::Pointer)
        return false;
    // The gaze point comes from the tick's pointer sample, passed as (-100, -100).
    if (x == -100 && y == -100) {
        samplePointer();
        return true;
    }
    m_context.clearIdleBar();
    m_context.presenter.repaintKeyboard();
    return true;
}

void GazeMode::samplePointer()
{
    KeyboardModel &m = m_context.model;
    GazePoint &gaze = m_context.gaze;
    const QSize picture = m_context.keyboardPictureSize();
    // The tracker's tremor is smoothed before the cell under the gaze is found.
    m_fixation.setParameters(m_context.gazeAssist.fixation);
    if (m_filter.parameters() != m_context.gazeAssist.filter)
        m_filter.setParameters(m_context.gazeAssist.filter);
    const QPointF raw(m_context.actions.pointerPosition());
    const QPointF filtered = m_filter.filter(raw, m_context.now());
    // Rest is told from the tracker's own samples: the filter's lag would show a point that has
    // already set off as still resting.
    m_fixation.add(raw, m_context.now());
    const QPoint pointer = filtered.toPoint();
    const QPoint origin = m_context.presenter.keyboardPictureOrigin();
    const std::optional<QPoint> point =
        gaze.fromPointer(pointer, m_context.presenter.keyboardWindowBounds(), origin, picture);
    const QPoint cellBefore(m.CurCol, m.CurRow);
    const int stateBefore = m_context.currentIsCell() ? int(m.cell(m.CurCol, m.CurRow).state) : -1;
    setGazedState(KeyState::Normal);
    if (point) {
        gaze.GazeX = point->x();
        gaze.GazeY = point->y();
    }
    // Only a point on the keys themselves dwells: beside them, on the bar under them or outside
    // the capture area the user is looking away (reading, resting) and nothing is carried out.
    const QPoint onPicture = pointer - origin;
    const bool onKeys = point && onPicture.x() >= 0 && onPicture.y() >= 0 && onPicture.x() < picture.width()
        && onPicture.y() < picture.height();
    if (onKeys)
        followGaze();
    else
        lookAway();
    setGazedState(KeyState::Current);
    m_context.presenter.placeGazeMarker(gaze.markerTopLeft());
    if (m_context.currentIsCell())
        m_context.presenter.showCurrentButton(m_context.currentKey());
    m_context.clearIdleBar();
    // Sampled on every tick: the keyboard is drawn again only when the gazed cell changed.
    const int stateAfter = m_context.currentIsCell() ? int(m.cell(m.CurCol, m.CurRow).state) : -1;
    if (QPoint(m.CurCol, m.CurRow) != cellBefore || stateAfter != stateBefore) {
        m_dwellPainted = dwellShown();
        m_context.presenter.repaintKeyboard();
    }
}

int GazeMode::dwellShown() const
{
    const PressTiming &press = m_context.press;
    if (!m_context.currentIsCell() || !press.active() || m_dwellMs <= 0)
        return -1;
    // Twenty steps: smooth to the eye, and at most twenty repaints of one key per dwell.
    constexpr qint64 kSteps = 20;
    const qint64 elapsed = std::clamp<qint64>(press.elapsed(m_context.now()), 0, m_dwellMs);
    return int(elapsed * kSteps / m_dwellMs * (1000 / kSteps));
}

CellOverlay GazeMode::overlay(int col, int row) const
{
    CellOverlay overlay;
    if (col == m_context.model.CurCol && row == m_context.model.CurRow)
        overlay.dwellPermille = dwellShown();
    return overlay;
}
