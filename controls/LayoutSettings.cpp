/*
 * Sets the font size and keyboard tab order of widgets. For the tab order, the tree below client
 * is flattened into one list, then linked pairwise, each widget serving as the anchor for the
 * next. The TabOrder properties must be set beforehand, as nothing watches them later.
 */
#include "LayoutSettings.h"

#include <QFont>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

void CollectTabOrder(QWidget *parent, QList<QWidget *> &chain)
{
    QList<QWidget *> ordered;
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // A child without TabOrder is skipped together with everything below it, since only listed
        // widgets are descended into.
        if (widget && !widget->isWindow() && widget->property("TabOrder").isValid())
            ordered.append(widget);
    }
    // Stable, so siblings with equal numbers keep their child order.
    std::stable_sort(ordered.begin(), ordered.end(), [](QWidget *a, QWidget *b) {
        return a->property("TabOrder").toInt() < b->property("TabOrder").toInt();
    });
    for (QWidget *widget : ordered) {
        // The proxy takes the place in the chain, but the descent continues from the widget
        // itself.
        chain.append(widget->focusProxy() ? widget->focusProxy() : widget);
        CollectTabOrder(widget, chain);
    }
}

} // namespace

namespace controls {

void ApplyFontHeight(QWidget *widget, int height)
{
    if (height == 0)
        return;
    QFont font = widget->font();
    // Both -13 and 13 give 13 pixels.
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

void ApplyTabOrder(QWidget *first, QWidget *client)
{
    QList<QWidget *> chain;
    CollectTabOrder(client, chain);
    QWidget *previous = first;
    for (QWidget *widget : std::as_const(chain)) {
        PlaceAfterInFocusChain(previous, widget);
        previous = widget;
    }
}

} // namespace controls
