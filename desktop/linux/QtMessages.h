#pragma once

namespace desktop {

// Keeps off standard error what Qt says of a normal session as though it were a fault; every
// other message goes on to the handler installed before. Call before the QApplication exists:
// the desktop's theme speaks as it is made.
void FilterNormalQtMessages();

} // namespace desktop
