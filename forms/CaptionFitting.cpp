#include "CaptionFitting.h"

#include "controls/AcceleratorMarks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// The width a caption's pixels take, its accelerator mark left out.
int CaptionWidth(const QWidget *control, const QString &shown)
{
    const QString caption = controls::WithoutAcceleratorMarks(shown);
    const QFontMetrics metrics = control->fontMetrics();
    return std::max(metrics.horizontalAdvance(caption), metrics.boundingRect(caption).right() + 1);
}

// How many pixels a check box or push button lacks for its caption; 0 when it fits.
int MissingWidth(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QCheckBox *>(button)) {
        const QRect text = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        return std::max(0, text.left() + CaptionWidth(button, button->text()) - button->width());
    }
    if (qobject_cast<const QPushButton *>(button)) {
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QStyle *style = button->style();
        int room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        if (room >= button->width()) {
            // A style whose contents are the whole button keeps its margins to itself: they
            // are what it adds around empty contents.
            QStyleOptionButton bare = option;
            bare.text.clear();
            bare.icon = QIcon();
            room = button->width()
                - style
                      ->sizeFromContents(QStyle::CT_PushButton, &bare, QSize(0, button->fontMetrics().height()), button)
                      .width();
        }
        // The glyph stands 4 pixels left of the caption.
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return std::max(0, glyph + CaptionWidth(button, button->text()) - room);
    }
    return 0;
}

bool IsFree(const QWidget *parent, const QWidget *button, const QRect &grown)
{
    if (!parent->rect().contains(grown))
        return false;
    for (QObject *child : parent->children()) {
        auto *other = qobject_cast<QWidget *>(child);
        if (other && other != button && !other->isWindow() && other->geometry().intersects(grown)
            && !other->geometry().intersects(button->geometry()))
            return false;
    }
    return true;
}

} // namespace

namespace forms {

void FitCaptions(QWidget *window)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const int missing = MissingWidth(button);
        if (missing == 0)
            continue;
        QRect grown = button->geometry();
        if (qobject_cast<QPushButton *>(button))
            grown.adjust(-(missing / 2), 0, missing - missing / 2, 0);
        else
            grown.setRight(grown.right() + missing);
        if (IsFree(button->parentWidget(), button, grown))
            button->setGeometry(grown);
    }
}

} // namespace forms
