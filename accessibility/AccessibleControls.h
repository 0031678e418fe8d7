#pragma once

namespace accessibility {

// Makes the controls show to assistive technology as they should, for the whole process:
// the fixes of Qt's bridge (Accessibility.h), and one factory that gives a control its
// accessible interface by its class, beside Qt's own for the rest:
//   - the tab strip of a TTabControl: each tab, the current one as selected, and a press
//     action that chooses it (AccessibleTabStrip.h);
//   - an option of a TRadioGroup: without its group as its label (AccessibleOption.h);
//   - a TBevel: a filler, which screen readers pass over, not an unnamed frame.
// Qt keeps the interface it first made for a widget: install before the first control is
// shown. Installing again changes nothing.
void InstallAccessibility();

} // namespace accessibility
