#include "FrameExtents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A window manager answers at once; one that offers estimates and gives none must not hold
// up the window for long.
constexpr auto AnswerBound = 100ms;

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t *connection, xcb_intern_atom_cookie_t asked)
{
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, asked, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t *connection, const char *name)
{
    return xcb_intern_atom(connection, 0, std::strlen(name), name);
}

// The 32-bit values of a window's property of the given type; none where it has no such.
std::vector<uint32_t> Values(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t Root(xcb_connection_t *connection, xcb_get_geometry_cookie_t asked)
{
    const Owned<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(connection, asked, nullptr), &std::free);
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

namespace desktop::platform {

std::optional<QMargins> EstimatedFrame(QWindow *window)
{
    // The offscreen platform offers the same interface, without a connection.
    const auto *x11 = qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")
        ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
        : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    // Asked all at once, then answered: one wait for the X server rather than one for each.
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(connection, id);
    const xcb_intern_atom_cookie_t requestName = AskAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t extentsName = AskAtom(connection, "_NET_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t supportedName = AskAtom(connection, "_NET_SUPPORTED");
    const xcb_window_t root = Root(connection, geometry);
    const xcb_atom_t request = Atom(connection, requestName);
    const xcb_atom_t extents = Atom(connection, extentsName);
    const std::vector<uint32_t> offered = Values(connection, root, Atom(connection, supportedName), XCB_ATOM_ATOM);
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE
        || std::find(offered.begin(), offered.end(), request) == offered.end())
        return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    // The answer is a property the window manager sets on the window: left, right, top, bottom.
    const auto deadline = std::chrono::steady_clock::now() + AnswerBound;
    std::vector<uint32_t> sides;
    while ((sides = Values(connection, id, extents, XCB_ATOM_CARDINAL)).size() != 4) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(1ms);
    }
    const qreal ratio = window->devicePixelRatio();
    const auto logical = [ratio](uint32_t pixels) { return qCeil(pixels / ratio); };
    return QMargins(logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3]));
}

} // namespace desktop::platform
