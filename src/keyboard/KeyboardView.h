#pragma once
#include <QImage>
#include <QWidget>

#include <functional>

// The keyboard picture on the keyboard window (keyboardView): shows the visible picture at its
// own size and hands mouse presses, moves and releases, in picture pixels, and the pointer
// leaving it to the window.
class KeyboardView : public QWidget
{
public:
    explicit KeyboardView(QWidget *parent = nullptr);

    QImage &picture() { return m_picture; }
    const QImage &picture() const { return m_picture; }
    // Replaces the picture and takes its size.
    void setPicture(const QImage &picture);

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
    QImage m_picture;
};
