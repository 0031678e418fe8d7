#pragma once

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

// Runs action and returns the Qt warnings it caused; these fail no test.
QStringList QtWarningsDuring(const std::function<void()> &action);

} // namespace testsupport
