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
