#pragma once

#include <QPushButton>

// A push button with a glyph. Kind bkClose gives the caption "S&chließen" (unless the layout
// gives one), the close glyph left of the caption, and a click that closes the window the
// button stands on. It is neither the default nor the cancel button, but Enter presses it
// while it has the focus. On a dark button face (as the style draws it) the glyph's black
// parts are drawn in the caption's colour, so that the door stays visible.
class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE setKind)

public:
    enum TBitBtnKind { bkCustom, bkClose };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget *parent = nullptr);

    TBitBtnKind Kind() const { return m_kind; }
    void setKind(TBitBtnKind kind);

    static constexpr QSize GlyphSize{18, 18};

protected:
    void changeEvent(QEvent *event) override;

private:
    void Clicked();
    void ApplyGlyph();

    TBitBtnKind m_kind = bkCustom;
};
