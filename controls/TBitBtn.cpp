#include "TBitBtn.h"

#include "TEvents.h"
#include "look/ButtonFace.h"
#include "look/Shades.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyleOptionButton>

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
        ApplyGlyph();
    }
}

void TBitBtn::ApplyGlyph()
{
    if (m_kind != bkClose)
        return;
    // The face as the style draws it: some styles keep faces of their own colours.
    QStyleOptionButton option;
    initStyleOption(&option);
    const QColor face = look::DrawnFace(style(), option, this);
    const QColor ink = look::InkOn(face, palette().color(QPalette::ButtonText));
    const bool darkFace = look::IsDark(face);
    // Both sizes are added, each decoded once: QIcon would look for the @2x file only when the
    // whole application runs at ratio 2, not for a single screen at 2. The greyed form for a
    // disabled button is derived by QIcon.
    static const QImage Art[] = {
        QImage(QStringLiteral(":/controls/glyphs/bbclose.png")).convertToFormat(QImage::Format_ARGB32),
        QImage(QStringLiteral(":/controls/glyphs/bbclose@2x.png")).convertToFormat(QImage::Format_ARGB32)};
    QIcon glyph;
    for (QImage art : Art) {
        if (darkFace) {
            for (int y = 0; y < art.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(art.scanLine(y));
                for (int x = 0; x < art.width(); ++x) {
                    if (qAlpha(line[x]) == 255 && qGray(line[x]) < 48)
                        line[x] = ink.rgb();
                }
            }
        }
        glyph.addPixmap(QPixmap::fromImage(art));
    }
    setIcon(glyph);
}

void TBitBtn::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        ApplyGlyph();
}

void TBitBtn::Clicked()
{
    if (m_kind == bkClose)
        window()->close();
}
