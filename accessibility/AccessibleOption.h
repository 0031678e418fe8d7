#pragma once

class QAccessibleInterface;
class QRadioButton;

namespace accessibility {

// The accessible interface of a TRadioGroup's option button: as Qt's own, less the group as
// its label. Qt names a group box the label of each control in it; screen readers then say
// the group's name on every option, once more after the group itself.
QAccessibleInterface *NewAccessibleOption(QRadioButton *option);

} // namespace accessibility
