/*
 * Checks that FilterNormalQtMessages drops the warnings Qt's D-Bus listener gives without a
 * session bus, but passes them on when they belong to another failure or category.
 */
#include "desktop/linux/QtMessages.h"

#include "tests/support/QtTestMain.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>

namespace {

// Qt's settings listener in a session without a session bus, and where the bus fails.
TEST(QtMessages, OnlyTheLinesOfANormalSessionWithoutASessionBusAreKeptBack)
{
    // Installing a handler returns the one before it, so this pair of calls reads the current
    // handler and leaves it in place.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    desktop::FilterNormalQtMessages();
    QLoggingCategory listener("qt.qpa.theme.dbus");
    const QStringList passed = testsupport::QtWarningsDuring([&] {
        qCWarning(listener) << "Session DBus not running.";
        qCWarning(listener) << "Application will not react to setting changes.\n"
                            << "Check your DBus installation.";
        // After this failure the same advice has to pass that was dropped after "Session DBus not
        // running.": the decision depends on the message before it.
        qCWarning(listener) << "DBus connection failed:"
                            << "org.freedesktop.portal.Desktop";
        qCWarning(listener) << "Application will not react to setting changes.\n"
                            << "Check your DBus installation.";
        // The text of a dropped line, but in the default category, so it has to pass.
        qWarning("Session DBus not running.");
    });
    // The handler applies to the whole process and would go on filtering in later tests.
    qInstallMessageHandler(testHandler);
    EXPECT_EQ(passed,
              (QStringList{"DBus connection failed: org.freedesktop.portal.Desktop",
                           "Application will not react to setting changes.\n Check your DBus installation.",
                           "Session DBus not running."}));
}

} // namespace
