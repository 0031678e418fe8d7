#pragma once

#include <QPushButton>

// A push button with a glyph. Kind bkClose gives the caption "S&chließen" (unless the layout
// gives one), the close glyph left of the caption, and a click that closes the window the
// button stands on. It is neither the default nor the cancel button, but Enter presses it
// while it has the focus.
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

private:
    void Clicked();

    TBitBtnKind m_kind = bkCustom;
};
