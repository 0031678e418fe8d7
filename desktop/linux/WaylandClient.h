#pragma once

#include <wayland-client-core.h>

#include <cstdint>
#include <string>

namespace desktop::platform {

// The few functions of libwayland-client that asking a compositor needs, from the library
// loaded at run time: on X the program never asks, and a library it were linked to would be
// searched, at start, for each of the thousands of symbols the dynamic linker binds.
struct WaylandClient {
    wl_display *(*connectToFd)(int fd);
    void (*disconnect)(wl_display *display);
    int (*getFd)(wl_display *display);
    int (*flush)(wl_display *display);
    int (*prepareRead)(wl_display *display);
    int (*readEvents)(wl_display *display);
    void (*cancelRead)(wl_display *display);
    int (*dispatchPending)(wl_display *display);
    wl_proxy *(*marshalFlags)(wl_proxy *proxy, uint32_t opcode, const wl_interface *interface, uint32_t version,
                              uint32_t flags, ...);
    int (*addListener)(wl_proxy *proxy, void (**implementation)(void), void *data);
    uint32_t (*version)(wl_proxy *proxy);
    void (*destroy)(wl_proxy *proxy);
    const wl_interface *registryInterface;
    const wl_interface *callbackInterface;
};

// The library's functions, loaded once; null, with `why` set as a clause of a sentence for
// the user, where it cannot be loaded.
const WaylandClient *LoadWaylandClient(std::string &why);

} // namespace desktop::platform
