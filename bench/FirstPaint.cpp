// Starts a program and reports when its window is first painted, watched from the X server:
// the damage (XDamage) to the first mapped top-level window whose name matches and to its
// child windows. The keyboard counts as painted at the last damage before a quiet spell, so a
// program that maps an empty window and fills it later is not flattered. Also reports the CPU
// the program spent until then and until it went quiet, and its resident memory at the end.
//
// usage: clavimo_first_paint NAME-REGEX QUIET-MS STEADY-MS -- COMMAND [ARGS...]
// prints: first_damage_ms painted_ms cpu_at_paint_ms cpu_steady_ms rss_steady_kib
// painted: the last damage before the first quiet spell; steady: STEADY-MS after the start
// (or at the paint, if later), when the work a program defers past its first paint is done.
// The program is then ended with SIGTERM (a paint is given up on after 20 s).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// utime + stime of the process and its waited-for children, in milliseconds.
double cpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close == std::string::npos)
        return -1;
    // After the name: state (field 3) first, so utime..cstime (fields 14-17) are tokens 11-14.
    std::istringstream fields(all.substr(close + 2));
    std::string token;
    long long cpu = 0;
    for (int i = 0; i <= 14 && fields >> token; ++i)
        if (i >= 11)
            cpu += std::stoll(token);
    const long ticks = sysconf(_SC_CLK_TCK);
    return cpu * 1000.0 / ticks;
}

long rssKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Damage on a window does not include its child windows (toolkits that give every button a
// window of its own), so the whole tree is watched.
void watchTree(Display *display, Window window)
{
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSelectInput(display, window, SubstructureNotifyMask);
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            watchTree(display, children[i]);
        if (children)
            XFree(children);
    }
}

std::string windowName(Display *display, Window window)
{
    XTextProperty property{};
    std::string name;
    if (XGetWMName(display, window, &property) && property.value) {
        name.assign(reinterpret_cast<const char *>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

// Windows vanish and input-only windows take no damage: neither may end the watch.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: %s NAME-REGEX QUIET-MS STEADY-MS -- COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::regex wanted(argv[1]);
    const double quietMs = std::atof(argv[2]);
    const double steadyMs = std::atof(argv[3]);
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first paint: no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own output would mix with the figures.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDOUT_FILENO);
        execvp(argv[5], argv + 5);
        std::perror("first paint: exec");
        _exit(127);
    }

    Window target = 0;
    double firstDamage = -1, lastDamage = -1, cpuAtPaint = -1;
    const int fd = ConnectionNumber(display);
    for (;;) {
        const double now = nowMs();
        if (now - start > 20000 || (lastDamage >= 0 && now - lastDamage >= quietMs))
            break;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !target && event.xmap.event == root) {
                const Window window = event.xmap.window;
                if (std::regex_search(windowName(display, window), wanted)) {
                    target = window;
                    watchTree(display, window);
                }
            } else if (event.type == CreateNotify && target && event.xcreatewindow.parent != root) {
                watchTree(display, event.xcreatewindow.window);
            } else if (event.type == damageEvent + XDamageNotify && target) {
                lastDamage = nowMs();
                if (std::getenv("FIRST_PAINT_TRACE"))
                    std::fprintf(stderr, "damage at %.0f ms\n", lastDamage - start);
                if (firstDamage < 0)
                    firstDamage = lastDamage;
                cpuAtPaint = cpuMs(pid);
            }
        }
        pollfd waiting{fd, POLLIN, 0};
        poll(&waiting, 1, 5);
    }
    while (nowMs() - start < steadyMs)
        usleep(10000);
    const double cpuSteady = cpuMs(pid);
    const long rss = rssKib(pid);
    kill(pid, SIGTERM);
    for (int i = 0; i < 300 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        usleep(10000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (firstDamage < 0) {
        std::fprintf(stderr, "first paint: no painted window named like %s\n", argv[1]);
        return 1;
    }
    std::printf("%.0f %.0f %.0f %.0f %ld\n", firstDamage - start, lastDamage - start, cpuAtPaint, cpuSteady, rss);
    return 0;
}
