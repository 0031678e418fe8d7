#pragma once

class QString;

namespace forms {

// The error box for an exception that escaped an event handler: title, a stop icon, the
// message as ErrorBoxText() gives it, one OK button. Modal; returns after OK.
void ShowErrorBox(const QString &title, const QString &message);

// The message with a full stop added when its last character sorts after ".".
QString ErrorBoxText(const QString &message);

} // namespace forms
