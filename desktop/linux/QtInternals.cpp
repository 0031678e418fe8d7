#include "QtInternals.h"

#include <QAccessible>

namespace desktop::qtinternals {

bool BridgeRepostsHeldKeys()
{
    // Seen from 6.4.2 to 6.11.2, and assumed of every later Qt: what HeldKeyCopies does with it
    // depends on the copy actually arriving, so a bridge that stops holding keys costs
    // nothing.
    return QAccessible::isActive();
}

} // namespace desktop::qtinternals
