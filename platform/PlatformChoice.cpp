#include "PlatformChoice.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A compositor that is alive answers a round trip in milliseconds; one that has not
// answered within this time is taken for gone rather than holding up the start.
constexpr std::chrono::milliseconds ProbeBound{1000};

// Asked at most once per run: the answer does not change while the program runs.
std::optional<CompositorAnswer> &RememberedAnswer()
{
    static std::optional<CompositorAnswer> answer;
    return answer;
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

// wl_display_roundtrip() would wait for ever on a compositor that does not answer: read with
// a deadline instead. False on an error, a closed connection or the deadline.
bool RoundTrip(wl_display *display, const Probe &probe, Clock::time_point deadline)
{
    while (!probe.done) {
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0)
                return false;
            if (probe.done)
                return true;
        }
        const bool unsent = wl_display_flush(display) < 0;
        if (unsent && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return false;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watch{wl_display_get_fd(display), short(POLLIN | (unsent ? POLLOUT : 0)), 0};
        const int ready = left.count() > 0 ? poll(&watch, 1, int(left.count())) : 0;
        if (ready <= 0 || !(watch.revents & POLLIN)) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR)
                continue;
            // Writable only, to send the rest: go round again. Anything else ends the wait.
            if (ready > 0 && !(watch.revents & (POLLERR | POLLHUP | POLLNVAL)))
                continue;
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

bool UserChosePlatform()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

CompositorAnswer AskCompositor(std::chrono::milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return CompositorAnswer::Unreachable;
    Probe probe;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &probe);
    wl_callback *sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &SyncListener, &probe);
    const bool answered = RoundTrip(display, probe, deadline);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return CompositorAnswer::Unreachable;
    return probe.decorates ? CompositorAnswer::Decorates : CompositorAnswer::LeavesDecorationToClients;
}

bool XDisplayReachable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

bool ChoosePlatform(std::string &problem)
{
    if (UserChosePlatform() || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const CompositorAnswer answer = AskCompositor(ProbeBound);
    RememberedAnswer() = answer;
    switch (answer) {
    case CompositorAnswer::Decorates:
        // X after all where Qt's Wayland plugin (qt6-wayland, only recommended) is missing.
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
        return true;
    case CompositorAnswer::LeavesDecorationToClients:
        // XWayland first; Qt goes on to Wayland by itself where no X display answers.
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb;wayland");
        return true;
    case CompositorAnswer::Unreachable:
        if (XDisplayReachable()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            return true;
        }
        break;
    }
    problem = "no display to open the window on: the Wayland compositor \""
        + qEnvironmentVariable("WAYLAND_DISPLAY").toStdString() + "\" gave no answer (waited at most "
        + std::to_string(ProbeBound.count()) + " ms), and "
        + (qEnvironmentVariableIsEmpty("DISPLAY")
               ? std::string("DISPLAY is not set")
               : "the X display \"" + qEnvironmentVariable("DISPLAY").toStdString() + "\" cannot be reached");
    return false;
}

bool OwnTitleBarNeeded()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    if (!RememberedAnswer())
        RememberedAnswer() = AskCompositor(ProbeBound);
    return *RememberedAnswer() == CompositorAnswer::LeavesDecorationToClients;
}

} // namespace platform
