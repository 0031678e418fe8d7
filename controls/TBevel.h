#pragma once

#include <QFrame>

// A lowered box: only its frame is drawn, and mouse events pass through it. The widget is
// masked to its frame, so what lies inside the box (the fields, repainted with every
// keystroke) repaints without it. To assistive technology it is a filler
// (accessibility/AccessibleControls.h). In a palette whose shades are the window's colour
// (high contrast) the program's style draws the box in visible ones (look/ApplicationStyle.h).
class TBevel : public QFrame {
    Q_OBJECT

public:
    explicit TBevel(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void MaskToFrame();
};
