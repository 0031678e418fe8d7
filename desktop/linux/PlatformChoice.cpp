#include "PlatformChoice.h"

#include "WaylandClient.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <wayland-client-protocol.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace desktop::platform {

namespace {

using Clock = std::chrono::steady_clock;

// A display that is alive answers in milliseconds; one that has not answered within this
// time is taken for gone rather than holding up the start.
constexpr std::chrono::milliseconds ProbeBound{1000};

// The compositor's answer, asked at most once per run: it does not change while the program
// runs. For OwnTitleBarNeeded, after the choice.
std::optional<CompositorAnswer> &RememberedAnswer()
{
    static std::optional<CompositorAnswer> answer;
    return answer;
}

std::string Variable(const char *name)
{
    return qgetenv(name).toStdString();
}

std::string Quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

std::string NoAnswerWithin(std::chrono::milliseconds bound)
{
    return "gave no answer within " + std::to_string(bound.count()) + " ms";
}

struct Probe {
    bool decorates = false;
    bool done = false;
};

void OnGlobal(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        static_cast<Probe *>(data)->decorates = true;
}

void OnGlobalRemove(void *, wl_registry *, uint32_t) {}

void OnSyncDone(void *data, wl_callback *, uint32_t)
{
    static_cast<Probe *>(data)->done = true;
}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};
const wl_callback_listener SyncListener = {OnSyncDone};

enum class RoundTripEnd { Answered, Broken, Late };

// wl_display_roundtrip() would wait for ever on a compositor that does not answer: read with
// a deadline instead.
RoundTripEnd RoundTrip(const WaylandClient &wl, wl_display *display, const Probe &probe, Clock::time_point deadline)
{
    while (!probe.done) {
        while (wl.prepareRead(display) != 0) {
            if (wl.dispatchPending(display) < 0)
                return RoundTripEnd::Broken;
            if (probe.done)
                return RoundTripEnd::Answered;
        }
        const bool unsent = wl.flush(display) < 0;
        if (unsent && errno != EAGAIN) {
            wl.cancelRead(display);
            return RoundTripEnd::Broken;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watch{wl.getFd(display), short(POLLIN | (unsent ? POLLOUT : 0)), 0};
        const int ready = left.count() > 0 ? poll(&watch, 1, int(left.count())) : 0;
        if (ready <= 0 || !(watch.revents & POLLIN)) {
            wl.cancelRead(display);
            if (ready < 0 && errno == EINTR)
                continue;
            // Writable only, to send the rest: go round again. Anything else ends the wait.
            if (ready > 0 && !(watch.revents & (POLLERR | POLLHUP | POLLNVAL)))
                continue;
            return ready == 0 ? RoundTripEnd::Late : RoundTripEnd::Broken;
        }
        if (wl.readEvents(display) < 0 || wl.dispatchPending(display) < 0)
            return RoundTripEnd::Broken;
    }
    return RoundTripEnd::Answered;
}

// A new object of the display (the registry, a sync callback), as the protocol header's
// wrappers ask for one.
wl_proxy *NewObject(const WaylandClient &wl, wl_display *display, uint32_t request, const wl_interface *interface)
{
    auto *proxy = reinterpret_cast<wl_proxy *>(display);
    return wl.marshalFlags(proxy, request, interface, wl.version(proxy), 0, nullptr);
}

template <class Listener>
void Listen(const WaylandClient &wl, wl_proxy *proxy, const Listener &listener, Probe &probe)
{
    wl.addListener(proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener *>(&listener)), &probe);
}

// The socket libwayland-client connects to: WAYLAND_DISPLAY (wayland-0 when unset), under
// XDG_RUNTIME_DIR unless it is a path. Empty, with `why` set, when there is none.
std::string WaylandSocketPath(std::string &why)
{
    const std::string name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "wayland-0" : Variable("WAYLAND_DISPLAY");
    if (name.front() == '/')
        return name;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        why = "XDG_RUNTIME_DIR, where the Wayland socket " + Quoted(name) + " (WAYLAND_DISPLAY) would be, is not set";
        return {};
    }
    return Variable("XDG_RUNTIME_DIR") + "/" + name;
}

// wl_display_connect() waits for ever on a listener whose queue is full. A send timeout
// bounds connect() on a Unix socket as well, so the socket is connected here and handed to
// libwayland-client. Returns the socket, or -1 with `why` set.
int ConnectWayland(const std::string &path, Clock::time_point deadline, std::chrono::milliseconds bound,
                   std::string &why)
{
    const std::string socketName = Quoted(path) + " (WAYLAND_DISPLAY)";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    int error = ENAMETOOLONG;
    if (path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            why = "no socket for Wayland: " + std::string(std::strerror(errno));
            return -1;
        }
        // Never zero: that would mean no timeout at all.
        const auto left = std::max(std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now()),
                                   std::chrono::microseconds{1});
        const timeval timeout{time_t(left.count() / 1000000), suseconds_t(left.count() % 1000000)};
        if (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0
            && connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return fd;
        error = errno;
        close(fd);
    }
    switch (error) {
    case ENOENT:
        why = "there is no Wayland socket " + socketName;
        break;
    case ECONNREFUSED:
        why = "nobody listens on the Wayland socket " + socketName;
        break;
    case EAGAIN:
        why = "the Wayland compositor on " + socketName + " " + NoAnswerWithin(bound);
        break;
    default:
        why = "the Wayland socket " + socketName + " cannot be opened: " + std::strerror(error);
    }
    return -1;
}

QtMessageHandler &QtsOwnHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void EndOnFatalMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        QtsOwnHandler()(type, context, message);
        return;
    }
    std::fprintf(stderr, "umrechnung: no display to open the window on: Qt could not start %s\n",
                 Quoted(Variable("QT_QPA_PLATFORM")).c_str());
    std::_Exit(1);
}

} // namespace

CompositorAnswer AskCompositor(std::chrono::milliseconds bound, std::string *why)
{
    const Clock::time_point deadline = Clock::now() + bound;
    std::string problem;
    const std::string path = WaylandSocketPath(problem);
    int fd = path.empty() ? -1 : ConnectWayland(path, deadline, bound, problem);
    const WaylandClient *wl = fd < 0 ? nullptr : LoadWaylandClient(problem);
    if (fd >= 0 && !wl) {
        close(fd);
        fd = -1;
    }
    wl_display *display = fd < 0 ? nullptr : wl->connectToFd(fd);
    RoundTripEnd end = RoundTripEnd::Broken;
    Probe probe;
    if (display) {
        wl_proxy *registry = NewObject(*wl, display, WL_DISPLAY_GET_REGISTRY, wl->registryInterface);
        Listen(*wl, registry, RegistryListener, probe);
        wl_proxy *sync = NewObject(*wl, display, WL_DISPLAY_SYNC, wl->callbackInterface);
        Listen(*wl, sync, SyncListener, probe);
        end = RoundTrip(*wl, display, probe, deadline);
        wl->destroy(sync);
        wl->destroy(registry);
        wl->disconnect(display);
    }
    if (end == RoundTripEnd::Answered)
        return probe.decorates ? CompositorAnswer::Decorates : CompositorAnswer::LeavesDecorationToClients;
    if (fd >= 0) {
        const std::string compositor = "the Wayland compositor on " + Quoted(path) + " (WAYLAND_DISPLAY) ";
        problem = compositor + (end == RoundTripEnd::Late ? NoAnswerWithin(bound) : "ended the connection");
    }
    if (why)
        *why = problem;
    return CompositorAnswer::Unreachable;
}

bool XDisplayReachable(std::chrono::milliseconds bound, std::string *why)
{
    const std::string name = Variable("DISPLAY");
    std::string problem = "DISPLAY is not set";
    if (!name.empty()) {
        // xcb_connect() has no time limit: a server that accepts the connection and never
        // sends its setup reply holds it for ever. So it runs on a thread of its own, left
        // behind when it overruns: the program then ends at once, or runs without X, where
        // the blocked thread costs nothing.
        std::promise<int> connected;
        std::future<int> error = connected.get_future();
        std::thread([name, connected = std::move(connected)]() mutable {
            xcb_connection_t *connection = xcb_connect(name.c_str(), nullptr);
            connected.set_value(xcb_connection_has_error(connection));
            xcb_disconnect(connection);
        }).detach();
        const std::string server = "the X server at " + Quoted(name) + " (DISPLAY) ";
        if (error.wait_for(bound) == std::future_status::timeout)
            problem = server + NoAnswerWithin(bound);
        else if (const int failure = error.get(); failure == 0)
            return true;
        else if (failure == XCB_CONN_CLOSED_PARSE_ERR)
            problem = Quoted(name) + " (DISPLAY) names no X display";
        else if (failure == XCB_CONN_CLOSED_INVALID_SCREEN)
            problem = server + "has no such screen";
        else
            problem = "no X server can be reached at " + Quoted(name) + " (DISPLAY)";
    }
    if (why)
        *why = problem;
    return false;
}

Decision Decide(const std::string &userChoice, bool waylandDisplaySet,
                const std::function<CompositorProbe()> &askCompositor, const std::function<XProbe()> &askX)
{
    Decision decision;
    std::string tried;
    if (!userChoice.empty()) {
        // QT_QPA_PLATFORM is obeyed as it stands. Only where it names nothing but X and
        // Wayland and none of them answers does the program end here, before Qt would abort
        // or wait for ever; any other platform (offscreen, eglfs, vnc ...) is Qt's own business.
        std::vector<std::string> failures;
        for (const QByteArray &entry : QByteArray::fromStdString(userChoice).split(';')) {
            const QByteArray platform = entry.split(':').constFirst().trimmed(); // "wayland:option"
            if (platform == "xcb") {
                XProbe x = askX();
                if (x.answers)
                    return decision;
                failures.push_back(std::move(x.why));
            } else if (platform.startsWith("wayland")) {
                CompositorProbe compositor = askCompositor();
                if (compositor.answer != CompositorAnswer::Unreachable) {
                    decision.compositor = compositor.answer;
                    return decision;
                }
                failures.push_back(std::move(compositor.why));
            } else {
                return decision;
            }
        }
        tried = "QT_QPA_PLATFORM asks for " + Quoted(userChoice) + ", but ";
        for (std::size_t i = 0; i < failures.size(); ++i)
            tried += (i ? ", and " : "") + failures[i];
    } else {
        std::string waylandProblem = "WAYLAND_DISPLAY is not set";
        if (waylandDisplaySet) {
            CompositorProbe compositor = askCompositor();
            decision.compositor = compositor.answer;
            if (compositor.answer == CompositorAnswer::Decorates) {
                // X after all where Qt's Wayland plugin (qt6-wayland, only recommended) is missing.
                decision.platform = "wayland;xcb";
                return decision;
            }
            if (compositor.answer == CompositorAnswer::LeavesDecorationToClients) {
                // XWayland where its X display answers.
                decision.platform = askX().answers ? "xcb" : "wayland";
                return decision;
            }
            waylandProblem = std::move(compositor.why);
        }
        XProbe x = askX();
        if (x.answers) {
            decision.platform = "xcb";
            return decision;
        }
        tried = waylandProblem + ", and " + x.why;
    }
    decision.problem = "no display to open the window on: " + tried;
    return decision;
}

bool ChoosePlatform(std::string &problem)
{
    const Decision decision = Decide(
        Variable("QT_QPA_PLATFORM"), !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
        [] {
            CompositorProbe probe;
            probe.answer = AskCompositor(ProbeBound, &probe.why);
            return probe;
        },
        [] {
            XProbe probe;
            probe.answers = XDisplayReachable(ProbeBound, &probe.why);
            return probe;
        });
    if (decision.compositor)
        RememberedAnswer() = decision.compositor;
    if (!decision.problem.empty()) {
        problem = decision.problem;
        return false;
    }
    if (!decision.platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(decision.platform));
    return true;
}

void WatchQtStart()
{
    QtsOwnHandler() = qInstallMessageHandler(EndOnFatalMessage);
}

void QtStarted()
{
    qInstallMessageHandler(QtsOwnHandler());
}

bool OwnTitleBarNeeded()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    if (!RememberedAnswer())
        RememberedAnswer() = AskCompositor(ProbeBound);
    return *RememberedAnswer() == CompositorAnswer::LeavesDecorationToClients;
}

} // namespace desktop::platform
