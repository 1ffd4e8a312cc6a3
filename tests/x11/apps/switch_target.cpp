// A stand-in for another application in the X11 tests of switch input: a window titled
// "SwitchTarget" that appends every key it receives to the file named by its argument
// ("down <keysym hex> <text>" / "up <keysym hex>"), and prints its window id.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTextStream>
#include <QWidget>

class Target : public QWidget
{
public:
    explicit Target(const QString &path)
        : m_file(path)
    {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        setWindowTitle(QStringLiteral("SwitchTarget"));
        setFocusPolicy(Qt::StrongFocus);
        resize(400, 300);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { write(QStringLiteral("down"), event); }
    void keyReleaseEvent(QKeyEvent *event) override { write(QStringLiteral("up"), event); }
    void mousePressEvent(QMouseEvent *) override { line(QStringLiteral("click")); }

private:
    void write(const QString &what, QKeyEvent *event)
    {
        line(QStringLiteral("%1 %2 %3").arg(what).arg(event->nativeVirtualKey(), 0, 16).arg(event->text()));
    }
    void line(const QString &text)
    {
        QTextStream(&m_file) << text << '\n';
        m_file.flush();
    }
    QFile m_file;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("SwitchTarget"));
    Target target(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/dev/null"));
    target.move(700, 500);
    target.show();
    return app.exec();
}
