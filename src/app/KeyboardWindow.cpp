#include "KeyboardWindow.h"

#include "core/BuildInfo.h"
#include "core/ColorText.h"
#include "core/Log.h"
#include "settings/SettingsStore.h"

#include <utility>

#include "keyboard/KeyboardBuilder.h"
#include "keyboard/KeyboardModel.h"
#include "keyboard/KeyboardRenderer.h"
#include "keyboard/KeyboardView.h"
#include "selection/GazeMarker.h"
#include "selection/ProgressBar.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

KeyboardWindow::KeyboardWindow(KeyboardModel &model, SettingsStore &settings, const Clock &clock)
    : m_model(model)
    , m_settings(settings)
    , m_repaintThrottle(&clock)
{
    setAttribute(Qt::WA_StaticContents); // the keys keep their places when the window grows
    setWindowTitle(BuildInfo::keyboardCaption());
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    m_progressBar = new ProgressBar(central);
    layout->addWidget(m_progressBar);
    setCentralWidget(central);

    // Outside the layout: the picture keeps its own size at the client origin, cut off by the
    // window edge when larger; the progress bar lies over it at the bottom.
    m_view = new KeyboardView(central);
    m_view->move(0, 0);
    m_view->paintArea = [this](QPainter &painter, const QRect &area) { paintKeyboard(painter, area); };
    m_view->onMouseDown = [this](int x, int y, Qt::MouseButton) {
        // The program's own click arrives shortly after it was made; it and its release pass by.
        if (m_injectedClick.isValid() && m_injectedClick.elapsed() < 500) {
            m_injectedClick.invalidate();
            m_ignoringPress = true;
            return;
        }
        emit pointerPressed(x, y);
    };
    m_view->onMouseMove = [this](int x, int y) { emit pointerMoved(x, y); };
    m_view->onMouseUp = [this](int x, int y, Qt::MouseButton) {
        if (std::exchange(m_ignoringPress, false))
            return;
        emit pointerReleased(x, y);
    };
    m_view->onMouseLeave = [this] { emit pointerLeft(); };
    m_progressBar->raise();
    // Over the keys, placed in picture pixels: the picture lies at the client origin.
    m_gazeMarker = new GazeMarker(central);
    m_gazeMarker->hide();

    m_deferredRepaint = new QTimer(this);
    m_deferredRepaint->setSingleShot(true);
    m_deferredRepaint->setTimerType(Qt::PreciseTimer);
    connect(m_deferredRepaint, &QTimer::timeout, this, [this] { RepaintKeyboard(false); });

    m_captionNoticeEnd = new QTimer(this);
    m_captionNoticeEnd->setSingleShot(true);
    connect(m_captionNoticeEnd, &QTimer::timeout, this, [this] {
        m_captionNotice.clear();
        showCaption();
    });
}

KeyboardWindow::~KeyboardWindow() = default;

void KeyboardWindow::keyPressEvent(QKeyEvent *event)
{
    emit keyPressed(event);
    QMainWindow::keyPressEvent(event);
}

void KeyboardWindow::keyReleaseEvent(QKeyEvent *event)
{
    emit keyReleased(event);
    QMainWindow::keyReleaseEvent(event);
}

void KeyboardWindow::closeEvent(QCloseEvent *event)
{
    emit closing();
    event->accept();
}

void KeyboardWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    emit moved();
}

void KeyboardWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    emit resized();
}

QSize KeyboardWindow::clientAreaSize() const
{
    int height = this->height();
    if (QWidget *menu = menuWidget(); menu && menu->isVisibleTo(this)) {
        const int menuHeight = menu->heightForWidth(width());
        height -= menuHeight > 0 ? menuHeight : menu->sizeHint().height();
    }
    return QSize(width(), height);
}

void KeyboardWindow::buildKeyboardPictures()
{
    const KeyboardRenderer::Looks looks = KeyboardRenderer::looksFromSettings(m_settings);
    KeyboardBuilder::assignCells(m_model);
    const QSize size = m_model.Geometry.pictureSize(m_model.ColCount, m_model.RowCount);
    // A background that names no colour leaves the picture black, as a fresh bitmap is.
    const QColor blank = ColorText::toQColor(looks.states[0].backgroundColor);
    m_blankColour = blank.isValid() ? blank : QColor(Qt::black);
    // No icon need be larger than the whole picture.
    m_cells = CellPainter(looks, size);
    if (const int heldIcons = m_cells.prepareIcons(m_model); heldIcons > 0)
        WriteLog(QStringLiteral("Parameter 56 of %1%: %2 icon(s) held to the size of the keyboard")
                     .arg(looks.iconScale)
                     .arg(heldIcons));
    // The progress bar's select colours say "selecting" on the keys too: the filled one, or the
    // unfilled one where the filled one would vanish into a key's surface.
    const QList<QColor> selectColours{ColorText::fromText(m_settings.GetParamStr(Setting::SelectBarFillColor)),
                                      ColorText::fromText(m_settings.GetParamStr(Setting::SelectBarTrackColor))};
    for (size_t state = 0; state < m_overlayColours.size(); ++state)
        m_overlayColours[state] = KeyboardRenderer::overlayColour(looks.states[state].surfaceColor, selectColours);
    m_shownStates.assign(size_t(m_model.ColCount) * size_t(m_model.RowCount), -1);
    m_shownOverlays.assign(m_shownStates.size(), CellOverlay());
    m_view->setPictureSize(size);
}

void KeyboardWindow::paintKeyboard(QPainter &painter, const QRect &area)
{
    painter.fillRect(area, m_blankColour);
    if (!m_model.KeyboardReady || m_shownStates.size() != size_t(m_model.ColCount) * size_t(m_model.RowCount))
        return;
    for (int col = 0; col < m_model.ColCount; ++col)
        for (int row = 0; row < m_model.RowCount; ++row) {
            const size_t index = cellIndex(col, row);
            const int state = m_shownStates[index];
            const QRect cell = m_model.Geometry.CellRect(col, row);
            if (state < 0 || !cell.intersects(area))
                continue;
            m_cells.drawCell(painter, m_model, state, col, row);
            if (!m_shownOverlays[index].isEmpty())
                KeyboardRenderer::drawOverlay(painter, cell, m_shownOverlays[index], m_overlayColours[size_t(state)]);
        }
}

std::array<QImage, 4> KeyboardWindow::buildStateImages() const
{
    return KeyboardRenderer::buildStateImages(m_model, m_cells.looks());
}

void KeyboardWindow::redrawKeys(const QList<int> &keys)
{
    if (keys.isEmpty() || !m_model.KeyboardReady || m_shownStates.empty())
        return;
    // The cells are drawn from the model whenever they are painted: asking for their area shows
    // what the keys now say.
    QRect changed;
    for (int col = 0; col < m_model.ColCount; ++col)
        for (int row = 0; row < m_model.RowCount; ++row)
            if (shownState(col, row) >= 0 && keys.contains(m_model.cell(col, row).KeyIndex))
                changed |= m_model.Geometry.CellRect(col, row);
    if (!changed.isEmpty())
        m_view->update(changed);
    RepaintKeyboard(true);
}

void KeyboardWindow::RepaintKeyboard(bool forced)
{
    if (const qint64 wait = m_repaintThrottle.request(forced); wait > 0) {
        // Too soon after the last repaint: repaint once at the end of the delay instead, so
        // the last state requested always reaches the screen.
        if (!m_deferredRepaint->isActive())
            m_deferredRepaint->start(int(wait));
        return;
    }
    m_deferredRepaint->stop();

    KeyboardModel &model = m_model;

    if (model.KeyboardReady && !m_view->pictureSize().isEmpty()) {
        // The cells are drawn when the window paints the area that changed.
        QRect changed;
        for (int col = 0; col < model.ColCount; ++col)
            for (int row = 0; row < model.RowCount; ++row) {
                const KeyState stored = model.cell(col, row).state;
                const int shown = int(presentationRule ? presentationRule(col, row, stored) : stored);
                const CellOverlay overlay = overlayRule ? overlayRule(col, row) : CellOverlay();
                signed char &showing = shownState(col, row);
                CellOverlay &overlayShown = m_shownOverlays[cellIndex(col, row)];
                if (shown < 0 || shown >= kKeyStateCount || (showing == shown && overlayShown == overlay))
                    continue;
                showing = static_cast<signed char>(shown);
                overlayShown = overlay;
                changed |= model.Geometry.CellRect(col, row);
            }
        if (!changed.isEmpty())
            m_view->update(changed);
    }
    emit repainted();
}

size_t KeyboardWindow::cellIndex(int col, int row) const
{
    return size_t(col) * size_t(m_model.RowCount) + size_t(row);
}

signed char &KeyboardWindow::shownState(int col, int row)
{
    return m_shownStates[cellIndex(col, row)];
}

void KeyboardWindow::PaintCell(int col, int row, KeyState state)
{
    if (int(state) < 0 || int(state) >= kKeyStateCount || m_view->pictureSize().isEmpty() || !m_model.inGrid(col, row)
        || m_shownStates.empty())
        return;
    shownState(col, row) = static_cast<signed char>(state);
    m_shownOverlays[cellIndex(col, row)] = CellOverlay();
    m_view->update(m_model.Geometry.CellRect(col, row));
}

void KeyboardWindow::ignoreInjectedClick()
{
    m_injectedClick.start();
}

void KeyboardWindow::showCaptionNotice(const QString &text)
{
    m_captionNotice = text;
    m_captionNoticeEnd->start(kCaptionNoticeMs);
    showCaption();
}

void KeyboardWindow::setCaptionMark(const QString &mark)
{
    m_captionMark = mark;
    showCaption();
}

void KeyboardWindow::showCaption()
{
    if (m_plainCaption.isNull())
        m_plainCaption = windowTitle();
    QString caption = m_plainCaption;
    if (!m_captionMark.isEmpty())
        caption += QLatin1Char(' ') + m_captionMark;
    if (!m_captionNotice.isEmpty())
        caption += QStringLiteral(" \u2192 ") + m_captionNotice;
    m_shownCaption = caption;
    setWindowTitle(caption);
}

void KeyboardWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A caption set from elsewhere (another language) is the new plain caption; the mark and a
    // notice still running go after it.
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != m_shownCaption) {
        m_plainCaption = windowTitle();
        if (!m_captionMark.isEmpty() || !m_captionNotice.isEmpty())
            showCaption();
    }
}
