#pragma once

#include <QWidget>

class QToolButton;

// The window's own title bar, for a frameless window on a Wayland compositor that leaves
// decorations to its clients. Qt's own title bar there offers a maximise button that a
// fixed-size window cannot honour; this one has none. It shows the window title, moves the
// window when dragged (the compositor does the move), and has a close button, as GNOME's
// title bars do; the desktop's keys still minimise it. A double click does nothing, as the
// window has no other size.
//
// It sits above the window's contents: it reserves its height as the window's top contents
// margin, so the window's own layout, menu bar included, starts below it. Its height is the
// title's line in the window's font, bold, with a button's margin above and below; it follows
// a change of the font or the style.
class TitleStrip : public QWidget {
    Q_OBJECT

public:
    explicit TitleStrip(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int Margin() const;
    void UpdateHeight();
    void Arrange();

    QToolButton *m_close;
};
