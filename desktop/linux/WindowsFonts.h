#pragma once

class QWidget;

namespace desktop {

// Layouts name the classic Windows UI font, which Linux does not have: takes a sans font of
// similar width that is installed as its substitute. Sizes are given in pixels, so the choice
// keeps the height. For the whole process.
void SubstituteWindowsFonts();

// A layout's font names that family; Qt would look it up in the font database first, a
// fontconfig query of about a millisecond at start-up, and only then take a substitute. A
// control given that family (call on its FontChange) is given its first installed substitute
// by name, and that one alone: for a font naming more families, Qt asks fontconfig at once
// for the fallbacks of the first (another millisecond), where otherwise it asks only once a
// text needs a character that family lacks. Returns whether it renamed the family.
bool NameInstalledFamily(QWidget *widget);

} // namespace desktop
