#pragma once

class TApplication;

// Takes the decimal separator of the user's locale for reading and writing numbers.
void ReadDecimalSeparator();

// Sets up the application object as the program starts it: title "Umrechnung", desktop
// entry, Qt's own texts in German, and the decimal separator read again whenever the locale
// settings change. The
// separator itself is read before the application object exists (ReadDecimalSeparator).
void InitializeApplication(TApplication &application);
