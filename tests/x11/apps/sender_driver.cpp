// Drives the sender for the X11 tests, standing in for the keyboard window: its own window
// is where the focus returns. It reads one command a line from standard input, fields
// separated by tabs, and appends "<command> <result>" to a results file.
//   codes <window> <list> | paste <window> <flags> <text> | perchar <window> <flags> <text>
//   postkeydownup <window> <vk> | postkeydown <window> <vk> | postchar <window> <code>
//   at <x> <y> | clipboard | setclipboard <text> | activate <window> | quit
// In texts "\n" stands for a line break.
// usage: sender_driver <results file>
#include "actions/DesktopSender.h"
#include "platform/x11/X11Platform.h"
#include "platform/InputBackend.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {
QString unescaped(QString text)
{
    return text.replace("\\n", "\n");
}

QString escaped(QString text)
{
    return text.replace('\n', "\\n");
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile results(QString::fromLocal8Bit(argv[1]));
    if (!results.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;

    QWidget window;
    window.setWindowTitle("Sender driver");
    window.setGeometry(700, 100, 240, 120);
    window.show();
    X11Platform platform;
    DesktopSender sender(platform.services().input);
    sender.setMainWindow(window.winId());

    auto report = [&results](const QString &line) {
        results.write(line.toUtf8() + '\n');
        results.flush();
    };
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            app.quit();
            return;
        }
        pending.append(buffer, got);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QStringList f = QString::fromUtf8(pending.left(end)).split('\t');
            pending.remove(0, end + 1);
            const QString command = f.value(0);
            const quint64 target = f.value(1).toULongLong();
            if (command == "codes") {
                report(command + ' ' + QString::number(sender.SendCodes(target, f.value(2), 10, true)));
            } else if (command == "paste" || command == "perchar") {
                const Sender::Options options = Sender::optionsFromFlags(f.value(2));
                const QString text = unescaped(f.value(3));
                const int result = command == "paste" ? sender.PasteText(target, text, options)
                                                      : sender.PasteTextPerChar(target, text, options);
                report(command + ' ' + QString::number(result));
            } else if (command == "postkeydownup") {
                report(command + ' ' + QString::number(sender.postKeyDownUp(target, f.value(2).toInt())));
            } else if (command == "postkeydown") {
                report(command + ' ' + QString::number(sender.postKeyDown(target, f.value(2).toInt())));
            } else if (command == "postchar") {
                report(command + ' ' + QString::number(sender.postChar(target, f.value(2).toUInt())));
            } else if (command == "at") {
                QString title, className;
                const QPoint point(f.value(1).toInt(), f.value(2).toInt());
                const quint64 found = sender.WindowAtPoint(point, &title, &className);
                report(QStringLiteral("at %1 %2|%3").arg(found).arg(title, className));
            } else if (command == "activate") {
                // The focus step alone, with a timer due meanwhile: it must not run inside.
                bool timerRan = false;
                QTimer due;
                due.setSingleShot(true);
                QObject::connect(&due, &QTimer::timeout, [&timerRan] { timerRan = true; });
                due.start(0);
                const bool activated = platform.services().input.activateWindow(target);
                report(QStringLiteral("activate %1 timer-ran-inside %2").arg(int(activated)).arg(int(timerRan)));
            } else if (command == "clipboard") {
                report("clipboard " + escaped(QGuiApplication::clipboard()->text()));
            } else if (command == "setclipboard") {
                QGuiApplication::clipboard()->setText(unescaped(f.value(1)));
                report("setclipboard 0");
            } else if (command == "quit") {
                report("quit 0");
                app.quit();
            } else {
                report(command + " unknown");
            }
        }
    });
    report("ready " + QString::number(window.winId()));
    return app.exec();
}
