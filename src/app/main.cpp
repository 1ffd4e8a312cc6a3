#include "Application.h"
#include "BuiltInIconStyle.h"
#include "SingleInstance.h"

#include "core/BuildInfo.h"
#include "core/Log.h"
#include "core/ProgramFolder.h"
#include "core/TerminationSignals.h"
#include "platform/x11/X11Platform.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "Usage: clavimo [-p=PROFILE | -profile=PROFILE | --profile=PROFILE]\n"
                      "       clavimo --help | --version\n"
                      "\n"
                      "An on-screen keyboard for switch, head or eye tracker and pointer users (X11).\n"
                      "\n"
                      "  -p=PROFILE, -profile=PROFILE  use PROFILE as the settings profile (also --p=, --profile=);\n"
                      "                                a relative name is taken from the current directory\n"
                      "  -h, --help                    print this text and exit\n"
                      "  --version                     print the version and exit\n"
                      "\n"
                      "Clavimo keeps its profile clavimo.ini, its log clavimo.log and the output text in its\n"
                      "program folder: beside the executable for a portable copy, else ~/.local/share/clavimo.\n"
                      "Other arguments are ignored. See clavimo(1).\n";

bool hasArgument(int argc, char *argv[], const char *wanted)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], wanted) == 0)
            return true;
    return false;
}

// The display Qt's "-display NAME" option asks for, else empty ($DISPLAY).
QByteArray displayArgument(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0)
            return argv[i + 1];
    return {};
}

// Key grabs, injection and window lookup exist only on X11: another platform (a native
// Wayland one aborts) is refused with one line instead.
bool reportUnsupportedPlatform()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("xcb"))
        return false;
    std::fprintf(stderr,
                 "clavimo: Clavimo needs X11 or XWayland; QT_QPA_PLATFORM=%s is not supported (unset it or set "
                 "it to xcb)\n",
                 platform.constData());
    return true;
}

// The GUI library aborts (and dumps core) without a display: say why in one line instead.
bool reportMissingDisplay(int argc, char *argv[])
{
    const QByteArray requested = displayArgument(argc, argv);
    if (X11Platform::displayReachable(requested))
        return false;
    const QByteArray name = requested.isEmpty() ? qgetenv("DISPLAY") : requested;
    if (name.isEmpty())
        std::fputs("clavimo: no X display to show the keyboard on (DISPLAY is not set)\n", stderr);
    else
        std::fprintf(stderr, "clavimo: cannot open the X display \"%s\"\n", name.constData());
    return true;
}

// The window icon from pictures built in, read as PNG by name: asking the icon theme or letting
// the reader guess the format loads the SVG plugins before the first paint.
QIcon windowIcon()
{
    QIcon icon;
    for (const char *file : {":/clavimo-64.png", ":/clavimo-128.png"}) {
        QImageReader reader(QString::fromLatin1(file), "PNG");
        reader.setAutoDetectImageFormat(false);
        if (const QImage picture = reader.read(); !picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace

int main(int argc, char *argv[])
{
    if (hasArgument(argc, argv, "--help") || hasArgument(argc, argv, "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (hasArgument(argc, argv, "--version")) {
        std::printf("Clavimo %s\n", qPrintable(BuildInfo::version()));
        return 0;
    }
    // Clavimo drives X11 (key grabs, injection, window lookup): under Wayland it runs on
    // XWayland unless the user asks otherwise.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (reportUnsupportedPlatform() || reportMissingDisplay(argc, argv))
        return 1;

    QApplication::setApplicationName(QStringLiteral("Clavimo"));
    QApplication::setApplicationVersion(BuildInfo::version());
    QApplication::setDesktopFileName(QStringLiteral(CLAVIMO_APP_ID));
    QApplication application(argc, argv);
    QApplication::setStyle(new BuiltInIconStyle);
    QApplication::setWindowIcon(windowIcon());
    // Only the keyboard window's close ends the program; secondary windows merely hide.
    application.setQuitOnLastWindowClosed(false);

    // Relative names in settings, keyboards and commands resolve in the program folder, as
    // a desktop shortcut's start folder would make them; the user's own directory is kept
    // for names given on the command line.
    const QString startDir = QDir::currentPath();
    const QString executableDir = QApplication::applicationDirPath();
    const QString folder = ProgramFolder::locate(
        executableDir, QDir::cleanPath(executableDir + QStringLiteral("/" CLAVIMO_RELATIVE_DATA_DIR)));
    QDir::setCurrent(folder);

    // A second start in this folder would write over the first one's text: the running one
    // comes to the front instead.
    SingleInstance instance(folder);
    if (instance.claim() == SingleInstance::Claim::AlreadyRunning) {
        const bool shown = instance.askOwnerToShow();
        Log::setFileName(ProgramFolder::logFileName(ProgramFolder::programFile(folder)));
        WriteLog(QStringLiteral("Another start in this program folder ended: Clavimo is already running here"));
        std::fprintf(stderr, "clavimo: Clavimo is already running in %s (process %lld)%s\n", qPrintable(folder),
                     static_cast<long long>(instance.ownerPid()),
                     shown ? "; its keyboard is brought to the front" : "");
        return 0;
    }

    X11Platform platform;
    Application clavimo(application.arguments().mid(1), ProgramFolder::programFile(folder), startDir,
                        platform.services());
    // Logout and shutdown close Clavimo like its window's close: text, profile, "Close".
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &clavimo,
                     [&clavimo] { clavimo.close(); });
    QObject::connect(&instance, &SingleInstance::showRequested, &clavimo, [&clavimo] { clavimo.bringToFront(); });
    clavimo.show();
    const int status = application.exec();
    clavimo.finishRun();
    return status;
}
