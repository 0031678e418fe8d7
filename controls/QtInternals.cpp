#include "QtInternals.h"

#include <QAccessible>
#include <QVersionNumber>
#include <QtGlobal>

namespace {

// The Qt the program runs on, which the headers it was built with cannot tell.
const QVersionNumber &RunningQt()
{
    static const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    return version;
}

bool RunningQtBetween(int firstMinor, int lastMinor)
{
    const QVersionNumber &running = RunningQt();
    return running.majorVersion() == 6 && running.minorVersion() >= firstMinor && running.minorVersion() <= lastMinor;
}

} // namespace

namespace controls::qtinternals {

bool CopiedBridgeEventsHold()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    return RunningQtBetween(4, 4);
#else
    return false;
#endif
}

bool BridgeSendsAnnouncements()
{
    return RunningQt() >= QVersionNumber(6, 8);
}

bool BridgeRepostsHeldKeys()
{
    // Seen from 6.4.2 to 6.11.2, and assumed of every later Qt: what FormKeys does with it
    // depends on the copy actually arriving, so a bridge that stops holding keys costs
    // nothing.
    return QAccessible::isActive();
}

} // namespace controls::qtinternals
