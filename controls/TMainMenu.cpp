/*
 * Builds the menu tree from QObject parentage: an item's constructor adds its action to the parent
 * bar or to the parent item's drop-down, which SubMenu creates on first demand.
 */
#include "TMainMenu.h"

#include "AcceleratorMarks.h"

#include <QAction>
#include <QMenu>

TMainMenu::TMainMenu(QWidget *parent) : QMenuBar(parent) {}

TMenuItem::TMenuItem(QObject *parent) : QObject(parent), m_action(new QAction(this))
{
    if (auto *bar = qobject_cast<TMainMenu *>(parent))
        bar->addAction(m_action);
    else if (auto *item = qobject_cast<TMenuItem *>(parent))
        item->SubMenu()->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] { controls::Guarded([this] { Click(); }); });
}

QString TMenuItem::Caption() const
{
    return m_action->text();
}

void TMenuItem::setCaption(const QString &caption)
{
    m_action->setText(caption);
    if (m_menu)
        NameMenu();
}

void TMenuItem::NameMenu()
{
    m_menu->setTitle(m_action->text());
    // Screen readers name an opened menu by its accessible name, which Qt leaves empty.
    m_menu->setAccessibleName(controls::WithoutAcceleratorMarks(m_action->text()));
}

void TMenuItem::Click()
{
    // With a drop-down present, OnClick stays silent even if a handler is assigned.
    if (m_menu)
        return;
    controls::Fire(m_onClick, this);
}

QMenu *TMenuItem::SubMenu()
{
    if (!m_menu) {
        // QAction::setMenu takes no ownership, so the menu needs a widget parent; items are plain
        // QObjects, hence the climb to the nearest widget above.
        QWidget *owner = nullptr;
        for (QObject *p = parent(); p && !owner; p = p->parent())
            owner = qobject_cast<QWidget *>(p);
        m_menu = new QMenu(owner);
        NameMenu();
        m_action->setMenu(m_menu);
    }
    return m_menu;
}
