#pragma once

// Support for the widget tests, whose main (QtTestMain.cpp) makes an offscreen QApplication
// and fails the running test on any Qt warning.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

// Runs action; a message box that comes up meanwhile is recorded (title, text, icon,
// buttons) and closed with its OK button, so the test never blocks on it.
struct ModalBox {
    bool shown = false;
    QString title;
    QString text;
    int icon = 0;
    int buttons = 0;
};
ModalBox RunExpectingModalBox(const std::function<void()> &action);

// Whether box is the application's error box showing text: titled "Umrechnung", with a stop
// icon and one OK button.
testing::AssertionResult IsErrorBox(const ModalBox &box, const QString &text);

// Runs action and returns the Qt warnings it caused; these fail no test.
QStringList QtWarningsDuring(const std::function<void()> &action);

} // namespace testsupport
