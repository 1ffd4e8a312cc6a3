#pragma once
#include "keyboard/CellOverlay.h"
#include "keyboard/CellPainter.h"
#include "keyboard/KeyboardModel.h"
#include "keyboard/KeyboardRenderer.h"
#include "keyboard/RepaintThrottle.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>

#include <array>
#include <functional>
#include <vector>

class Clock;
class GazeMarker;
class KeyboardView;
class ProgressBar;
class QTimer;
class SettingsStore;
struct KeyboardModel;

// The keyboard window: the program's main window. It shows the keyboard picture with the
// progress bar over its bottom edge and hands its key, pointer, move, resize and close events
// on; what they mean is decided elsewhere.
class KeyboardWindow : public QMainWindow
{
    Q_OBJECT
public:
    KeyboardWindow(KeyboardModel &model, SettingsStore &settings, const Clock &clock);
    ~KeyboardWindow() override;

    KeyboardView *keyboardView() const { return m_view; }
    ProgressBar *progressBar() const { return m_progressBar; }
    // The gaze modes' marker over the keyboard picture (hidden in the other modes).
    GazeMarker *gazeMarker() const { return m_gazeMarker; }

    // The four key-state pictures of the keyboard as it is now, each the whole keyboard in one
    // state, drawn on demand (the export): the visible picture's cells have their pixels.
    std::array<QImage, 4> buildStateImages() const;
    // Lays the keys out on the cells and shows the blank picture; the next repaint draws every
    // cell on it.
    void buildKeyboardPictures();
    // Draws the cells of some keys again after their labels changed (the suggestion keys), and
    // shows them; only those cells repaint.
    void redrawKeys(const QList<int> &keys);

    // Draws every used cell whose shown state or overlay changed onto the visible picture.
    // Unforced calls are throttled (setting 85); a throttled call repaints at the end of the
    // delay. Emits repainted() when it has painted.
    void RepaintKeyboard(bool forced = false);
    void PaintCell(int col, int row, KeyState state);
    RepaintThrottle &repaintThrottle() { return m_repaintThrottle; }

    // The state a cell is shown in, from its stored state; the scanning modes set it. Unset:
    // the stored state.
    std::function<KeyState(int col, int row, KeyState storedState)> presentationRule;
    // What is drawn over a cell in its state (a dwell, a clock hand). Unset: nothing.
    std::function<CellOverlay(int col, int row)> overlayRule;

    // The client area of the window (below the menu), where the keys and the bar go.
    QSize clientAreaSize() const;

    // The program is about to click at the pointer (a mouse command): when that click lands on
    // the keyboard it must not select the key under it again.
    void ignoreInjectedClick();

    // Shows a short text after the caption for a few seconds (the window a target pick found),
    // where a user who watches the keyboard sees it.
    void showCaptionNotice(const QString &text);
    static constexpr int kCaptionNoticeMs = 4000;
    // A lasting mark after the caption (the shift state); empty: none.
    void setCaptionMark(const QString &mark);

signals:
    void keyPressed(QKeyEvent *event);
    void keyReleased(QKeyEvent *event);
    void pointerPressed(int x, int y);
    void pointerMoved(int x, int y);
    void pointerReleased(int x, int y);
    // The pointer left the keyboard picture.
    void pointerLeft();
    void moved();
    void resized();
    void closing();
    void repainted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showCaption();
    signed char &shownState(int col, int row);
    size_t cellIndex(int col, int row) const;
    // Draws the cells in the area as they are shown, over the blank picture.
    void paintKeyboard(QPainter &painter, const QRect &area);

    KeyboardModel &m_model;
    SettingsStore &m_settings;
    KeyboardView *m_view = nullptr;
    ProgressBar *m_progressBar = nullptr;
    GazeMarker *m_gazeMarker = nullptr;
    CellPainter m_cells;                    // the looks and icons of the last rebuild
    std::array<QColor, 4> m_overlayColours; // per key state, fixed at the last rebuild
    RepaintThrottle m_repaintThrottle;
    QTimer *m_deferredRepaint = nullptr;
    QElapsedTimer m_injectedClick; // armed by ignoreInjectedClick
    QTimer *m_captionNoticeEnd = nullptr;
    QString m_plainCaption; // as the language tables set it, without mark or notice
    QString m_captionMark;
    QString m_captionNotice;
    QString m_shownCaption;
    bool m_ignoringPress = false;
    // The state and overlay each used cell shows (-1: blank since the last rebuild), from which
    // a paint draws it and by which a repaint asks to paint only the cells that changed; and the
    // blank picture's colour.
    std::vector<signed char> m_shownStates;
    std::vector<CellOverlay> m_shownOverlays;
    QColor m_blankColour = Qt::black;
};
