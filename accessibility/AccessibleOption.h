#pragma once

namespace controls {

// Lets the option buttons of every TRadioGroup made from now on show to assistive
// technology without the group as their label. Qt names a group box the label of each
// control in it; screen readers then say the group's name on every option, once more after
// the group itself. Before the first option exists: Qt keeps the interface it first made for
// a widget. Installing again changes nothing.
void InstallAccessibleOptions();

} // namespace controls
