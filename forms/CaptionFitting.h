#pragma once

class QWidget;

namespace forms {

// The layout was measured with one font; a substitute may be wider. Each check box or push
// button in window whose caption would be cut grows just enough, where that space is free:
// inside its parent and clear of every other control. A check box grows to the right, behind
// its left-aligned caption; a push button to both sides, keeping its caption's centre. What
// fits keeps the layout's position and size.
void FitCaptions(QWidget *window);

} // namespace forms
