#include "QtInternals.h"

#include <QString>
#include <QtGlobal>

namespace accessibility::qtinternals {

const QVersionNumber &RunningQt()
{
    static const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    return version;
}

bool CopiedBridgeEventsHold(const QVersionNumber &running)
{
    // Qt 6.8 sends the new text itself, and ends its events otherwise: the copy would be
    // wrong there, and on every Qt since.
    return running.majorVersion() == 6 && running.minorVersion() == 4;
}

bool BridgeSendsAnnouncements(const QVersionNumber &running)
{
    return running >= QVersionNumber(6, 8);
}

} // namespace accessibility::qtinternals
