// A tiny X client for driving and timing top-level windows on a display without a window
// manager. It waits for events instead of polling, so it costs the measured program nothing.
//
//   xwin watch [timeout-s]        print "ready", then the id of the next top-level window
//                                 that is mapped (override-redirect popups such as tooltips
//                                 are ignored)
//   xwin close <window-id>        send WM_DELETE_WINDOW, as a close box or Alt+F4 would
//   xwin launch [--settle-ms N] -- program [args...]
//                                 start the program, wait for its window to be mapped, and
//                                 print "map_ms=<ms> cpu_ms=<ms> rss_kib=<KiB> exit=<code>"
//                                 (cpu_ms: CPU time the program used until then); the resident
//                                 size is read N ms (default 300) after the map, then the
//                                 window is closed through WM_DELETE_WINDOW (sent to the
//                                 program's own window, inside a window manager's frame)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "xwin: %s\n", what);
    std::exit(2);
}

Display *OpenDisplay()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        Fail("cannot open the display named by DISPLAY");
    return display;
}

double NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Waits for the next event on the connection for at most timeoutMs; false on timeout.
bool NextEvent(Display *display, XEvent *event, double timeoutMs)
{
    const double deadline = NowMs() + timeoutMs;
    while (XPending(display) == 0) {
        const double left = deadline - NowMs();
        if (left <= 0)
            return false;
        const int fd = ConnectionNumber(display);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{static_cast<time_t>(left / 1000), static_cast<suseconds_t>(std::fmod(left, 1000.0) * 1000)};
        if (select(fd + 1, &fds, nullptr, nullptr, &tv) < 0 && errno != EINTR)
            Fail("select failed");
    }
    XNextEvent(display, event);
    return true;
}

// Blocks until a top-level, non-override-redirect window is mapped; returns it or None.
Window WaitForTopLevelMap(Display *display, double timeoutMs)
{
    const double deadline = NowMs() + timeoutMs;
    XEvent event;
    while (NextEvent(display, &event, deadline - NowMs())) {
        if (event.type == MapNotify && !event.xmap.override_redirect)
            return event.xmap.window;
    }
    return None;
}

void SelectRootSubstructure(Display *display)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
}

// The program's own window: the mapped window itself, or under a window manager the window
// inside the manager's frame that carries WM_CLASS. A close request belongs to that one;
// mutter, for one, ends when it receives one on its frame.
Window ClientWindow(Display *display, Window window)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0) {
        XFree(hint.res_name);
        XFree(hint.res_class);
        return window;
    }
    Window root = None;
    Window parent = None;
    Window *children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == None; ++i)
            found = ClientWindow(display, children[i]);
        XFree(children);
    }
    return found;
}

void SendDelete(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

long ResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// CPU time of all the process's threads so far, in ms: less disturbed than wall time when
// other work shares the cores.
double CpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return -1;
    double ns = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (stat >> onCpu)
            ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

int Watch(int argc, char **argv)
{
    const double timeoutMs = (argc > 2 ? std::atof(argv[2]) : 30.0) * 1000;
    Display *display = OpenDisplay();
    SelectRootSubstructure(display);
    std::printf("ready\n");
    std::fflush(stdout);
    const Window window = WaitForTopLevelMap(display, timeoutMs);
    if (window == None)
        Fail("no window was mapped in time");
    std::printf("0x%lx\n", window);
    XCloseDisplay(display);
    return 0;
}

int Close(int argc, char **argv)
{
    if (argc < 3)
        Fail("close needs a window id");
    Display *display = OpenDisplay();
    SendDelete(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    XCloseDisplay(display);
    return 0;
}

int Launch(int argc, char **argv)
{
    double settleMs = 300;
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--settle-ms") == 0 && i + 1 < argc)
            settleMs = std::atof(argv[++i]);
    }
    if (i + 1 >= argc)
        Fail("launch needs -- program [args...]");
    char **program = argv + i + 1;

    Display *display = OpenDisplay();
    SelectRootSubstructure(display);

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(program[0], program);
        _exit(127);
    }
    const Window window = WaitForTopLevelMap(display, 30000);
    const double mapped = NowMs();
    const double cpuAtMap = CpuMs(pid);
    if (window == None) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Fail("no window was mapped in time");
    }
    // Let the first paint happen before reading the resident size.
    XEvent ignored;
    while (NextEvent(display, &ignored, settleMs - (NowMs() - mapped))) {}
    const long rss = ResidentKib(pid);

    const Window client = ClientWindow(display, window);
    SendDelete(display, client != None ? client : window);
    int status = 0;
    const double deadline = NowMs() + 10000;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && NowMs() < deadline)
        NextEvent(display, &ignored, 20);
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("map_ms=%.3f cpu_ms=%.3f rss_kib=%ld exit=%d\n", mapped - start, cpuAtMap, rss, done == 0 ? -1 : code);
    XCloseDisplay(display);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "watch") == 0)
        return Watch(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "close") == 0)
        return Close(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "launch") == 0)
        return Launch(argc, argv);
    std::fprintf(stderr,
                 "usage: xwin watch [timeout-s] | close <window-id> | launch [--settle-ms N] -- program [args...]\n");
    return 2;
}
