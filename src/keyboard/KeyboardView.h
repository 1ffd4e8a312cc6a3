#pragma once
#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

// The keyboard picture on the keyboard window (keyboardView): shows the keys at the picture's
// size and hands mouse presses, moves and releases, in picture pixels, and the pointer leaving it
// to the window. The keys are drawn straight onto the window's own buffer by paintArea, only
// where something changed: a picture of its own would hold a second copy of every pixel.
class KeyboardView : public QWidget
{
public:
    explicit KeyboardView(QWidget *parent = nullptr);

    // Draws the part of the picture in the rectangle (picture pixels) with the painter.
    std::function<void(QPainter &painter, const QRect &area)> paintArea;

    QSize pictureSize() const { return m_pictureSize; }
    // Takes the size of a new picture, all of which is painted again.
    void setPictureSize(QSize size);
    // The picture as the window shows it, drawn afresh (for the tests).
    QImage picture() const;

    std::function<void(int x, int y, Qt::MouseButton button)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y, Qt::MouseButton button)> onMouseUp;
    std::function<void()> onMouseLeave;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QSize m_pictureSize;
};
