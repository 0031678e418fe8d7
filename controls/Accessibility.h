#pragma once

namespace controls {

// Puts right what Qt 6.4's AT-SPI bridge gets wrong for the controls, for the whole process
// (installing again changes nothing):
// a change of an accessible name or description is announced with the new text, as
// assistive technology expects, instead of with a reference to the object. Screen readers
// speak such a change of the focused control (a result that follows the typing).
void InstallAccessibilityFixes();

} // namespace controls
