#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace desktop::platform {

// Which of Qt's window systems the program runs on. Qt picks it once, before any window
// exists, so the choice is made before the QApplication is created.
//
// The window wants the desktop's own title bar, and Qt 6.4's own one on Wayland offers a
// maximise button that a fixed-size window cannot honour (weston ends the program for it).
// So, unless the user chose a platform (QT_QPA_PLATFORM), and only when WAYLAND_DISPLAY is
// set, the compositor is asked whether it decorates windows itself (xdg-decoration):
//   - it does: native Wayland, with its title bar (X if Qt's Wayland plugin is missing);
//   - it does not (GNOME's mutter, weston): X through XWayland where an X display answers,
//     otherwise native Wayland with the window's own title strip (OwnTitleBarNeeded);
//   - it cannot be reached or does not answer within the bound (no socket, nobody
//     answering, dying): X where an X display answers, otherwise no display at all.
// Without WAYLAND_DISPLAY the program runs on X where an X display answers.
//
// Qt aborts when it cannot open its window system, and waits for ever on an X server or a
// compositor that accepts the connection and never answers. So the display Qt is given has
// answered first, within a bound of its own; so has one of the user's choice where it names
// nothing but xcb and wayland (Qt tries them in turn).

// What a Wayland compositor answered to a registry round trip.
enum class CompositorAnswer {
    Unreachable, // no connection, an error, or no answer within the bound
    Decorates, // offers zxdg_decoration_manager_v1
    LeavesDecorationToClients,
};

// Connects to the compositor that libwayland-client would find (WAYLAND_DISPLAY, or
// wayland-0, under XDG_RUNTIME_DIR unless it is a path) and lists its globals; gives up once
// `bound` has passed, whatever the compositor does, the connect included. On Unreachable,
// `why` (when given) says what happened, as a clause of a sentence for the user.
CompositorAnswer AskCompositor(std::chrono::milliseconds bound, std::string *why = nullptr);

// Whether the X server named by DISPLAY accepts a connection and answers it within `bound`.
// When it does not, `why` (when given) says what happened, as a clause of a sentence.
bool XDisplayReachable(std::chrono::milliseconds bound, std::string *why = nullptr);

// What a probe found: the compositor's answer, or whether the X display answered; `why` says
// what happened where it did not, as a clause of a sentence for the user.
struct CompositorProbe {
    CompositorAnswer answer = CompositorAnswer::Unreachable;
    std::string why;
};
struct XProbe {
    bool answers = false;
    std::string why;
};

// The choice of platform as a whole: what Qt is to be given, or why nothing can be.
struct Decision {
    // QT_QPA_PLATFORM as Qt is to see it; empty where it stays as it is.
    std::string platform;
    // Where no display answers: the sentence for the user. Qt must not be started then.
    std::string problem;
    // The compositor's answer, where it was asked.
    std::optional<CompositorAnswer> compositor;
};

// The choice, from the user's QT_QPA_PLATFORM (empty when unset), whether WAYLAND_DISPLAY is
// set and the two probes, which it calls only where their answer matters (each at most once
// per entry of the user's choice). Nothing else is read or changed.
Decision Decide(const std::string &userChoice, bool waylandDisplaySet,
                const std::function<CompositorProbe()> &askCompositor, const std::function<XProbe()> &askX);

// Call before the QApplication exists. Decides with the real probes and sets QT_QPA_PLATFORM
// for this process when the decision names a platform. Returns false, with a sentence for the
// user in `problem`, when no display that Qt would be given can be reached: then Qt must not
// be started at all.
bool ChoosePlatform(std::string &problem);

// Around the QApplication's creation: should Qt fail to start its window system even so (its
// plugin missing, say), the program ends with one line after Qt's reasons and exit code 1, not
// with Qt's advice to reinstall and an abort. Any other fatal message is Qt's again afterwards.
void WatchQtStart();
void QtStarted();

// After the QApplication exists: whether the window must draw its own title bar, because it
// runs natively on a Wayland compositor that leaves decorations to its clients (Qt's own
// would offer a maximise button). Asks the compositor once if ChoosePlatform did not.
bool OwnTitleBarNeeded();

} // namespace desktop::platform
