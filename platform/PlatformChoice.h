#pragma once

#include <chrono>
#include <string>

namespace platform {

// Which of Qt's window systems the program runs on. Qt picks it once, before any window
// exists, so the choice is made before the QApplication is created.
//
// The window wants the desktop's own title bar, and Qt 6.4's own one on Wayland offers a
// maximise button that a fixed-size window cannot honour (weston ends the program for it).
// So, unless the user chose a platform (QT_QPA_PLATFORM), and only when WAYLAND_DISPLAY is
// set, the compositor is asked whether it decorates windows itself (xdg-decoration):
//   - it does: native Wayland, with its title bar (X if Qt's Wayland plugin is missing);
//   - it does not (GNOME's mutter, weston): X through XWayland where an X display answers,
//     otherwise native Wayland with the window's own title strip (OwnTitleBarNeeded); Qt
//     itself goes on to Wayland when it cannot reach the X display;
//   - it does not answer within the bound (no socket, nobody answering, dying): X where an
//     X display answers, otherwise no display at all.

// What a Wayland compositor answered to a registry round trip.
enum class CompositorAnswer {
    Unreachable, // no connection, an error, or no answer within the bound
    Decorates, // offers zxdg_decoration_manager_v1
    LeavesDecorationToClients,
};

// Connects to the compositor that libwayland-client finds (WAYLAND_DISPLAY, or wayland-0)
// and lists its globals; gives up once `bound` has passed, whatever the compositor does.
CompositorAnswer AskCompositor(std::chrono::milliseconds bound);

// Whether the X server named by DISPLAY accepts a connection.
bool XDisplayReachable();

// Call before the QApplication exists. Sets QT_QPA_PLATFORM for this process when it makes
// a choice. Returns false, with a sentence for the user in `problem`, when neither a Wayland
// compositor nor an X display can be reached.
bool ChoosePlatform(std::string &problem);

// After the QApplication exists: whether the window must draw its own title bar, because it
// runs natively on a Wayland compositor that leaves decorations to its clients (Qt's own
// would offer a maximise button). Asks the compositor once if ChoosePlatform did not.
bool OwnTitleBarNeeded();

} // namespace platform
