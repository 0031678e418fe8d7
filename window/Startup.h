#pragma once

class TApplication;

// Sets up the application object as the program starts it: title "Umrechnung", desktop
// entry, Qt's own texts in German, and what assistive technology sees of the controls.
void InitializeApplication(TApplication &application);
