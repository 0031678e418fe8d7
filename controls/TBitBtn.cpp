#include "TBitBtn.h"

#include "TEvents.h"

#include <QIcon>

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent)
{
    // Outside a dialog a push button ignores Enter unless it is an auto-default button.
    setAutoDefault(true);
    setDefault(false);
    setIconSize(GlyphSize);
    connect(this, &QAbstractButton::clicked, this, [this] { controls::Guarded([this] { Clicked(); }); });
}

void TBitBtn::setKind(TBitBtnKind kind)
{
    m_kind = kind;
    if (kind == bkClose) {
        if (text().isEmpty())
            setText(QStringLiteral("S&chließen"));
        // Both sizes are added: QIcon would look for the @2x file only when the whole
        // application runs at ratio 2, not for a single screen at 2. The greyed form for a
        // disabled button is derived by QIcon.
        QIcon glyph;
        glyph.addFile(QStringLiteral(":/controls/glyphs/bbclose.png"), GlyphSize);
        glyph.addFile(QStringLiteral(":/controls/glyphs/bbclose@2x.png"), GlyphSize * 2);
        setIcon(glyph);
    }
}

void TBitBtn::Clicked()
{
    if (m_kind == bkClose)
        window()->close();
}
