/*
 * Loads the Wayland client library at run time and hands out a table of its entry points.
 * LoadWaylandClient() runs Load() on its first call and keeps the outcome, success or failure, for
 * the rest of the process. Load() fills the table through Resolve(), and a caller gets either a
 * complete table or null.
 */
#include "WaylandClient.h"

#include <QLibrary>

#include <optional>

namespace desktop::platform {

namespace {

template <class Member>
bool Resolve(QLibrary &library, const char *name, Member &member)
{
    // Serves functions and data alike: the two wl_interface symbols are objects, and their address
    // is cast the same way.
    member = reinterpret_cast<Member>(library.resolve(name));
    return member != nullptr;
}

std::optional<WaylandClient> Load(std::string &why)
{
    // Kept loaded: the connection's code lives there.
    static QLibrary library(QStringLiteral("wayland-client"), 0);
    WaylandClient client{};
    if (library.load() && Resolve(library, "wl_display_connect_to_fd", client.connectToFd)
        && Resolve(library, "wl_display_disconnect", client.disconnect)
        && Resolve(library, "wl_display_get_fd", client.getFd) && Resolve(library, "wl_display_flush", client.flush)
        && Resolve(library, "wl_display_prepare_read", client.prepareRead)
        && Resolve(library, "wl_display_read_events", client.readEvents)
        && Resolve(library, "wl_display_cancel_read", client.cancelRead)
        && Resolve(library, "wl_display_dispatch_pending", client.dispatchPending)
        && Resolve(library, "wl_proxy_marshal_flags", client.marshalFlags)
        && Resolve(library, "wl_proxy_add_listener", client.addListener)
        && Resolve(library, "wl_proxy_get_version", client.version)
        && Resolve(library, "wl_proxy_destroy", client.destroy)
        && Resolve(library, "wl_registry_interface", client.registryInterface)
        && Resolve(library, "wl_callback_interface", client.callbackInterface))
        return client;
    why = "the Wayland client library cannot be loaded (" + library.errorString().toStdString() + ")";
    return std::nullopt;
}

} // namespace

const WaylandClient *LoadWaylandClient(std::string &why)
{
    // Must stand before client, whose initialiser writes into it. Later calls repeat this stored
    // reason without trying the library again.
    static std::string problem;
    static const std::optional<WaylandClient> client = Load(problem);
    if (!client)
        why = problem;
    return client ? &*client : nullptr;
}

} // namespace desktop::platform
