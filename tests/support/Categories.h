#pragma once

#include <QString>
#include <QStringList>

// The window's four categories, for the tests of the tab control and of what assistive
// technology sees of it.
inline const QStringList Categories = {QStringLiteral("Temperaturen"), QStringLiteral("Längen 1"),
                                       QStringLiteral("Längen 2"), QStringLiteral("Gewichte")};
