// The guards on what the program relies on in Qt beyond its API: which Qt each fix is on for.
// None may switch itself off on a Qt newer than those read.
#include "accessibility/QtInternals.h"

#include <gtest/gtest.h>

#include <QVersionNumber>

namespace {

TEST(QtInternals, EachGuardHoldsOnTheQtItWasReadOnAndOnEveryLaterOneWhereItIsOpen)
{
    const struct {
        QVersionNumber running;
        bool copiedBridgeEvents; // only 6.4's bridge wants them; later ones send the text
        bool announcements;
    } rows[] = {
        {QVersionNumber(6, 4, 2), true, false},  {QVersionNumber(6, 5, 3), false, false},
        {QVersionNumber(6, 8, 2), false, true},  {QVersionNumber(6, 11, 2), false, true},
        {QVersionNumber(6, 40, 0), false, true}, {QVersionNumber(7, 0, 0), false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.running.toString().toStdString());
        EXPECT_EQ(accessibility::qtinternals::CopiedBridgeEventsHold(row.running), row.copiedBridgeEvents);
        EXPECT_EQ(accessibility::qtinternals::BridgeSendsAnnouncements(row.running), row.announcements);
    }
}

TEST(QtInternals, RunningQtIsTheLibraryNotTheHeaders)
{
    EXPECT_EQ(accessibility::qtinternals::RunningQt(), QVersionNumber::fromString(QString::fromLatin1(qVersion())));
    EXPECT_GE(accessibility::qtinternals::RunningQt(), QVersionNumber(6, 4));
}

} // namespace
