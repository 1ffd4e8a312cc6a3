#include "WindowFocus.h"

#include "platform/InputBackend.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// Waits for the first expose of one window, hands it the focus once and goes away.
class FocusOnExpose : public QObject
{
public:
    FocusOnExpose(QWidget &widget, InputBackend &input)
        : QObject(widget.windowHandle())
        , m_widget(&widget)
        , m_input(input)
    {
        widget.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the expose has been handled: the focus step needs a viewable window.
            QTimer::singleShot(0, this, [this] {
                if (m_widget && m_widget->isVisible())
                    m_input.activateWindow(quint64(m_widget->winId()));
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_widget;
    InputBackend &m_input;
};
} // namespace

void giveFocusWhenShown(QWidget &window, InputBackend &input)
{
    window.winId(); // creates the native window, so its expose can be watched
    if (window.windowHandle() && window.windowHandle()->isExposed()) {
        input.activateWindow(quint64(window.winId()));
        return;
    }
    new FocusOnExpose(window, input);
}
