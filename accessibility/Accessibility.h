#pragma once

class QString;
class QWidget;

namespace accessibility {

// Puts right what Qt 6.4's AT-SPI bridge gets wrong for the controls, for the whole process
// (installing again changes nothing; InstallAccessibility, AccessibleControls.h, does it):
// a change of an accessible name or description is announced with the new text, as
// assistive technology expects, instead of with a reference to the object. Screen readers
// speak such a change of the focused control (a result that follows the typing).
void InstallAccessibilityFixes();

// Has a screen reader say text once, now, wherever the focus is in window: a change made on
// one control (an option, a tab) shows its outcome in another the user is not on. It goes
// out as a change of the description of the focused control (or its focused part, a tab),
// which screen readers speak, and the control's own description is given back right after,
// so that nothing of it stays. Nothing goes out where the focused control's own description
// already reads text: its change said it. Without assistive technology listening, or on a
// Qt whose bridge is not known here, it does nothing.
void Announce(QWidget *window, const QString &text);

} // namespace accessibility
