// A target application for the X11 tests: one text field filling its window, logging every
// key, character, button, wheel and pointer event and every activation to a file.
// usage: event_logger <log file> <title> [x y]
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QWheelEvent>

namespace {
// Logs the input that reaches a single top-level text field, one line per event, to a file opened
// in main(). An application-wide EventLog filter picks out the events of the field, its viewport
// and its window, and a textChanged connection adds the resulting contents. Everything is written
// through logLine(), so the file has to be open before the filter is installed.
QFile logFile;

void logLine(const QString &line)
{
    // Flushing after each line lets another process follow the log while this one runs, and keeps
    // the lines if it is killed.
    logFile.write(line.toUtf8() + '\n');
    logFile.flush();
}

QString escaped(QString text)
{
    // Backslashes go first; otherwise those added for the newlines would be doubled. A line break
    // becomes the two characters \n, so an event stays on one log line.
    return text.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r").replace('\t', "\\t");
}

class EventLog : public QObject
{
public:
    EventLog(QWidget *window, QPlainTextEdit *edit)
        : m_window(window)
        , m_edit(edit)
    {}

protected:
    // As an application filter this sees the events of every object, and the same input can pass
    // through several of them, so each case accepts one receiver only. Keys go to the edit, mouse
    // and wheel events to its viewport.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const bool isEdit = object == m_edit;
        const bool isView = object == m_edit->viewport();
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (isEdit) {
                const auto *key = static_cast<QKeyEvent *>(event);
                // The key code is decimal and the modifiers hexadecimal: Shift+A gives "key press
                // 65 text=A mods=2000000".
                logLine(QStringLiteral("key %1 %2 text=%3 mods=%4")
                            .arg(event->type() == QEvent::KeyPress ? "press" : "release")
                            .arg(key->key())
                            .arg(escaped(key->text()))
                            .arg(int(key->modifiers()), 0, 16));
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (isView) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                // Qt sends a double-click event in place of the second press, so a double click
                // logs press, release, double, release.
                const char *kind = event->type() == QEvent::MouseButtonPress ? "press"
                    : event->type() == QEvent::MouseButtonRelease            ? "release"
                                                                             : "double";
                // These are the X button numbers for left, middle and right; other buttons are
                // logged as 0.
                const int button = mouse->button() == Qt::LeftButton ? 1
                    : mouse->button() == Qt::MiddleButton            ? 2
                    : mouse->button() == Qt::RightButton             ? 3
                                                                     : 0;
                logLine(QStringLiteral("button %1 %2 at %3,%4")
                            .arg(kind)
                            .arg(button)
                            .arg(mouse->globalPosition().x())
                            .arg(mouse->globalPosition().y()));
            }
            break;
        case QEvent::MouseMove:
            if (isView) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                logLine(QStringLiteral("move %1,%2").arg(mouse->globalPosition().x()).arg(mouse->globalPosition().y()));
            }
            break;
        case QEvent::Wheel:
            if (isView) {
                const auto *wheel = static_cast<QWheelEvent *>(event);
                // The delta is in eighths of a degree, so a usual wheel notch of 15 degrees logs
                // 120 or -120.
                logLine(QStringLiteral("wheel %1").arg(wheel->angleDelta().y()));
            }
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // Qt passes activation on to child widgets as well; without this check one change
            // would be logged several times.
            if (object == m_window)
                logLine(event->type() == QEvent::WindowActivate ? "activate" : "deactivate");
            break;
        default: break;
        }
        // Returning false lets the event go on to the field, so typing still changes the text.
        return false;
    }

private:
    QWidget *m_window;
    QPlainTextEdit *m_edit;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        QTextStream(stderr) << "usage: event_logger <log file> <title> [x y]\n";
        return 2;
    }
    logFile.setFileName(QString::fromLocal8Bit(argv[1]));
    // Append keeps what the file already holds, so a second run adds to the log.
    if (!logFile.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;
    QPlainTextEdit edit;
    edit.setWindowTitle(QString::fromLocal8Bit(argv[2]));
    // Without tracking, moves would arrive only while a button is held.
    edit.viewport()->setMouseTracking(true);
    edit.setContextMenuPolicy(Qt::NoContextMenu); // a menu would swallow the next clicks
    edit.resize(400, 300);
    // The position is used only when both coordinates are given.
    if (argc >= 5)
        edit.move(QString(argv[3]).toInt(), QString(argv[4]).toInt());
    EventLog log(&edit, &edit);
    app.installEventFilter(&log);
    // Each change logs the whole contents, not just the part that changed.
    QObject::connect(&edit, &QPlainTextEdit::textChanged, [&edit] { logLine("text " + escaped(edit.toPlainText())); });
    edit.show();
    logLine("ready");
    return app.exec();
}
