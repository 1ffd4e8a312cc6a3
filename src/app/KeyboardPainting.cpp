// The keyboard window's picture: the surface Image1, fitting it to the window, building the
// key-state pictures at a rebuild and the throttled repaints that copy cells from them.
#include "TfmKeyboard.h"

#include "actions/TfmMemo.h"
#include "keyboard/KeyboardBuilder.h"
#include "keyboard/KeyboardImage.h"
#include "keyboard/KeyboardRenderer.h"
#include "selection/TProgressPanel.h"
#include "settings/ApplyingSettings.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QFontDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

void TfmKeyboard::createKeyboardImage(QWidget *central)
{
    // Outside the layout: the picture keeps its own size at the client origin, cut off by the
    // window edge when larger; the progress bar lies over it at the bottom.
    Image1 = new KeyboardImage(central);
    Image1->move(0, 0);
    Image1->onMouseDown = [this](int x, int y, Qt::MouseButton button) { Image1MouseDown(x, y, button); };
    Image1->onMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->onMouseUp = [this](int x, int y, Qt::MouseButton button) { Image1MouseUp(x, y, button); };
    Panel1->raise();

    m_deferredRepaint = new QTimer(this);
    m_deferredRepaint->setSingleShot(true);
    m_deferredRepaint->setTimerType(Qt::PreciseTimer);
    connect(m_deferredRepaint, &QTimer::timeout, this, [this] { RepaintKeyboard(false); });
}

QSize TfmKeyboard::clientAreaSize() const
{
    int height = this->height();
    if (QWidget *menu = menuWidget(); menu && menu->isVisibleTo(this)) {
        const int menuHeight = menu->heightForWidth(width());
        height -= menuHeight > 0 ? menuHeight : menu->sizeHint().height();
    }
    return QSize(width(), height);
}

void TfmKeyboard::fitKeyboardToWindow()
{
    const QSize client = clientAreaSize();
    int available = client.height();
    if (settings().GetParamStr(131) == QLatin1String("1"))
        available -= settings().GetParamInt(136);
    // With no room to fit into, the configured sizes stay.
    Model.Geometry.fit(Model.ColCount, Model.RowCount, client.width(), available, &ScaleX, &ScaleY);
}

void TfmKeyboard::buildKeyboardPictures()
{
    const KeyboardRenderer::Looks looks = KeyboardRenderer::looksFromSettings(settings());
    KeyboardBuilder::assignCells(Model);
    Image1->setPicture(KeyboardRenderer::blankPicture(Model, looks));
    StateImages = KeyboardRenderer::buildStateImages(Model, looks);
    m_shownStates.assign(size_t(Model.ColCount) * size_t(Model.RowCount), -1);
}

void TfmKeyboard::RepaintKeyboard(bool forced)
{
    if (const qint64 wait = m_repaintThrottle.request(forced); wait > 0) {
        // Too soon after the last repaint: repaint once at the end of the delay instead, so
        // the last state requested always reaches the screen.
        if (!m_deferredRepaint->isActive())
            m_deferredRepaint->start(int(wait));
        return;
    }
    m_deferredRepaint->stop();

    // Hover highlights do not outlive mouse selection.
    if (!acMouse->isChecked())
        for (int col = 0; col < Model.ColCount; ++col)
            for (int row = 0; row < Model.RowCount; ++row)
                if (Model.cell(col, row).KeyState == 1)
                    Model.cell(col, row).KeyState = 0;

    if (KeyboardReady && !Image1->picture().isNull()) {
        QImage &visible = Image1->picture();
        QRect changed;
        for (int col = 0; col < Model.ColCount; ++col)
            for (int row = 0; row < Model.RowCount; ++row) {
                const int stored = Model.cell(col, row).KeyState;
                const int shown = presentationRule ? presentationRule(col, row, stored) : stored;
                signed char &showing = shownState(col, row);
                if (shown < 0 || shown > 3 || showing == shown)
                    continue;
                const QRect cell = Model.Geometry.CellRect(col, row);
                KeyboardRenderer::copyCell(visible, StateImages[size_t(shown)], cell);
                showing = static_cast<signed char>(shown);
                changed |= cell;
            }
        if (!changed.isEmpty())
            Image1->update(changed);
    }
    ApplyingSettings = 0;
}

signed char &TfmKeyboard::shownState(int col, int row)
{
    return m_shownStates[size_t(col) * size_t(Model.RowCount) + size_t(row)];
}

void TfmKeyboard::PaintCell(int col, int row, int state)
{
    if (state < 0 || state > 3 || Image1->picture().isNull())
        return;
    const QRect cell = Model.Geometry.CellRect(col, row);
    KeyboardRenderer::copyCell(Image1->picture(), StateImages[size_t(state)], cell);
    if (Model.inGrid(col, row))
        shownState(col, row) = static_cast<signed char>(state);
    Image1->update(cell);
}

void TfmKeyboard::acShowFontDialogExecute()
{
    int size = 10;
    if (!SettingsStore::parseDecimal(settings().GetParamStr(107), &size) || size <= 0)
        size = 10;
    QFont initial(settings().GetParamStr(106));
    initial.setPointSize(size);
    bool confirmed = false;
    const QFont font = QFontDialog::getFont(&confirmed, initial, this, acShowFontDialog->text());
    if (confirmed)
        applyOutputFont(font);
}

void TfmKeyboard::applyOutputFont(const QFont &font)
{
    settings().SetParamStr(106, font.family());
    settings().SetParamInt(107, font.pointSize());
    fmMemo->Memo1->setFont(font);
    settings().SaveProfileFile(ProfileFileName);
    RebuildKeyboard();
    RepaintKeyboard(false);
}
