#include "LayoutSettings.h"

#include <QFont>
#include <QWidget>

#include <cstdlib>

namespace controls {

void ApplyFontHeight(QWidget *widget, int height)
{
    if (height == 0)
        return;
    QFont font = widget->font();
    font.setPixelSize(std::abs(height));
    widget->setFont(font);
}

void PlaceAfterInFocusChain(QWidget *first, QWidget *second)
{
    // QWidget::setTabOrder() ignores widgets that take no focus, but group frames and the
    // window itself are the anchors the chain is built around.
    const Qt::FocusPolicy firstPolicy = first->focusPolicy();
    const Qt::FocusPolicy secondPolicy = second->focusPolicy();
    if (firstPolicy == Qt::NoFocus)
        first->setFocusPolicy(Qt::ClickFocus);
    if (secondPolicy == Qt::NoFocus)
        second->setFocusPolicy(Qt::ClickFocus);
    QWidget::setTabOrder(first, second);
    if (firstPolicy == Qt::NoFocus)
        first->setFocusPolicy(Qt::NoFocus);
    if (secondPolicy == Qt::NoFocus)
        second->setFocusPolicy(Qt::NoFocus);
}

} // namespace controls
