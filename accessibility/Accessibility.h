#pragma once

class QString;
class QWidget;

namespace accessibility {

// Puts right what Qt's AT-SPI bridge gets wrong for the controls, for the whole process
// (installing again changes nothing; InstallAccessibility, AccessibleControls.h, does it).
// On Qt 6.4 a change of an accessible name or description is announced with the new text,
// as assistive technology expects, instead of with a reference to the object; screen readers
// speak such a change of the focused control (a result that follows the typing). Qt 6.8
// sends the new text itself; there a new description of the focused control is announced
// instead, and its change sent once the focus has left.
void InstallAccessibilityFixes();

// Has a screen reader say text once, now, wherever the focus is in window: a change made on
// one control (an option, a tab) shows its outcome in another the user is not on. Nothing
// goes out where the focused control (or its focused part, a tab) already has text as its
// description: its change said it. On Qt 6.8 and later it goes out as Qt's announcement made
// by the focused control or part; on Qt 6.4 as a change of its description, which screen
// readers speak, given back right after so that nothing of it stays. Without assistive
// technology listening, or on a Qt between those, it does nothing.
void Announce(QWidget *window, const QString &text);

} // namespace accessibility
