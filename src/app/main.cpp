#include "Application.h"

#include "core/ProgramFolder.h"
#include "platform/x11/X11Platform.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Clavimo"));
    QApplication application(argc, argv);
    // Only the keyboard window's close ends the program; secondary windows merely hide.
    application.setQuitOnLastWindowClosed(false);

    // Relative names in settings, keyboards and commands resolve in the program folder, as
    // a desktop shortcut's start folder would make them; the user's own directory is kept
    // for names given on the command line.
    const QString startDir = QDir::currentPath();
    const QString folder = ProgramFolder::locate(QApplication::applicationDirPath());
    QDir::setCurrent(folder);

    X11Platform platform;
    Application clavimo(application.arguments().mid(1), ProgramFolder::programFile(folder), startDir,
                        platform.services());
    clavimo.show();
    return application.exec();
}
