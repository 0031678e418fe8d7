#include "TRadioGroup.h"

#include "LayoutSettings.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>

TRadioGroup::TRadioGroup(QWidget *parent)
    : QGroupBox(parent), THintControl(this), m_items([this](bool cleared) { ItemsChanged(cleared); }),
      m_group(new QButtonGroup(this))
{
    // An option checked by any way but ShowSelection() is the user's: a click, space, an
    // arrow key, or assistive technology, which toggles without a click. The group reports it
    // once the option that was checked before is clear.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked && !m_showingSelection)
            controls::Guarded([this, index] { UserClicked(index); });
    });
}

void TRadioGroup::setItemIndex(int index)
{
    index = qBound(-1, index, m_items.Count() - 1);
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    ShowSelection();
    if (index >= 0)
        Click();
}

void TRadioGroup::UserClicked(int index)
{
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    ShowSelection();
    // A handler may change the entries and so delete the button being clicked.
    const QScopedValueRollback<bool> inUserClick(m_inUserClick, true);
    Click();
}

void TRadioGroup::Click()
{
    controls::Fire(m_onClick, this);
}

void TRadioGroup::ItemsChanged(bool cleared)
{
    // One button per entry. Buttons are reused position by position, so adding an entry
    // costs one new button rather than a new set, and new entries of the same number none.
    const int count = m_items.Count();
    while (m_buttons.size() > count) {
        QRadioButton *button = m_buttons.takeLast();
        m_group->removeButton(button);
        if (m_inUserClick) {
            // The click being handled may come from this very button.
            button->hide();
            button->deleteLater();
        } else {
            delete button;
        }
    }
    m_itemIndex = qMin(m_itemIndex, count - 1);
    if (cleared) {
        // Cleared on the way, the entries have no selection, as an empty list has none; the
        // options of the entries cleared are gone, and with them the focus on one of them,
        // though their buttons stay for the new entries.
        m_itemIndex = -1;
        for (QRadioButton *button : std::as_const(m_buttons)) {
            if (button->hasFocus())
                button->clearFocus();
        }
    }

    const int reused = int(m_buttons.size());
    for (int i = 0; i < count; ++i) {
        if (i < reused) {
            m_buttons[i]->setText(m_items[i]);
            continue;
        }
        auto *button = new QRadioButton(m_items[i], this);
        button->setProperty("TabOrder", i);
        m_group->addButton(button, i);
        // New widgets join the end of the window's focus chain; they belong after the group.
        controls::PlaceAfterInFocusChain(i == 0 ? static_cast<QWidget *>(this) : m_buttons.last(), button);
        m_buttons.append(button);
        button->setVisible(true);
    }
    ArrangeButtons();
    ShowSelection();
}

void TRadioGroup::ShowSelection()
{
    const QScopedValueRollback<bool> showingSelection(m_showingSelection, true);
    if (m_itemIndex < 0) {
        // An exclusive group keeps one button checked; let go of it for a moment.
        m_group->setExclusive(false);
        for (QRadioButton *button : std::as_const(m_buttons))
            button->setChecked(false);
        m_group->setExclusive(true);
    } else {
        m_buttons[m_itemIndex]->setChecked(true);
    }
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFocusPolicy(i == m_itemIndex ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::ArrangeButtons()
{
    if (m_buttons.isEmpty())
        return;
    QRect area = contentsRect();
    const int count = int(m_buttons.size());
    // A style with wide margins inside the frame may leave too little height for the
    // captions; the rows then take the room down to the frame.
    if (area.height() < count * fontMetrics().height())
        area.setBottom(rect().bottom() - style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    const int rowHeight = area.height() / count;
    const int top = area.top() + (area.height() % count) / 2;
    for (int i = 0; i < count; ++i)
        m_buttons[i]->setGeometry(area.left() + 4, top + i * rowHeight, area.width() - 8, rowHeight);
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

bool TRadioGroup::event(QEvent *event)
{
    if (HintEvent(event))
        return true;
    const bool handled = QGroupBox::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ArrangeButtons();
    return handled;
}
