#pragma once

#include <QMargins>

#include <optional>

class QWindow;

namespace desktop::platform {

// What the X11 window manager says the frame around a window not yet shown will measure
// (_NET_REQUEST_FRAME_EXTENTS), in the window's logical pixels, rounded up: Qt learns the
// frame only once the window is shown. Empty where Qt runs on another window system, where
// the window manager offers no estimate, or where it gives none within a short bound.
std::optional<QMargins> EstimatedFrame(QWindow *window);

} // namespace desktop::platform
