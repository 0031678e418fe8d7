#pragma once

#include <QFrame>

// A lowered box: only its frame is drawn, and mouse events pass through it.
class TBevel : public QFrame {
    Q_OBJECT

public:
    explicit TBevel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

namespace controls {

// Lets every TBevel made from now on show to assistive technology as a filler. Install before
// the first bevel exists; installing again changes nothing.
void InstallAccessibleBevels();

} // namespace controls
