#pragma once

class QWidget;

namespace controls {

// A control whose tabs the form's keyboard steps through from anywhere in the form
// (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown, Ctrl+PageUp: forms/FormKeys.h), as a click on the next
// tab would.
class SteppedTabs {
public:
    // The user's step to the next tab (or the previous one), round from the last to the first.
    virtual void StepTab(bool forward) = 0;
    // What takes the focus where a step took it away (the options of the category left).
    virtual QWidget *FocusAfterStep() const = 0;

protected:
    ~SteppedTabs() = default;
};

} // namespace controls
