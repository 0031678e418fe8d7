#pragma once

#include <string>

class TApplication;

// What the program needs of the desktop it runs on, beyond Qt: one interface, one
// implementation per system (linux/, windows/), chosen by the build. The controls and the
// window know only this; each implementation knows its system's headers and services.
namespace desktop {

// Before the QApplication exists: settles the window system Qt is to open. Returns false,
// with a sentence for the user in `problem`, where there is none to open: then Qt must not
// be started at all.
bool PrepareWindowSystem(std::string &problem);

// Around the QApplication's creation: should Qt fail to open its window system even so, the
// program ends with one line after Qt's reasons and exit code 1.
void QtStarting();
void QtStarted();

// Once the application object exists, before the first form: what this desktop needs for
// the whole process (its colour preferences, font substitutes, title bars, keyboard quirks,
// and telling the forms when the user's locale settings change).
void Install(TApplication &application);

// The decimal separator of the user's locale settings, as UTF-8 text (as the user set it:
// the number format decides what it makes of an odd one).
std::string DecimalSeparatorSetting();

} // namespace desktop
