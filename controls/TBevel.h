#pragma once

#include <QFrame>

// A lowered box: only its frame is drawn, and mouse events pass through it. The widget is
// masked to its frame, so what lies inside the box (the fields, repainted with every
// keystroke) repaints without it.
class TBevel : public QFrame {
    Q_OBJECT

public:
    explicit TBevel(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void MaskToFrame();
};

namespace controls {

// Lets every TBevel made from now on show to assistive technology as a filler. Install before
// the first bevel exists; installing again changes nothing.
void InstallAccessibleBevels();

} // namespace controls
