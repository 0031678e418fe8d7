#pragma once

#include "TEvents.h"

#include <QMenuBar>
#include <QObject>

class QAction;
class QMenu;

// The window's menu bar. Its entries are the TMenuItem objects created as its children, in
// creation order.
class TMainMenu : public QMenuBar {
    Q_OBJECT

public:
    explicit TMainMenu(QWidget *parent = nullptr);
};

// One entry of a menu: a child of a TMainMenu (an entry of the bar) or of another TMenuItem
// (an entry of its drop-down menu). An item with items of its own opens them as a menu;
// one without raises OnClick when chosen.
class TMenuItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit TMenuItem(QObject *parent);

    QString Caption() const;
    void setCaption(const QString &caption);

    TNotifyEvent GetOnClick() const { return m_onClick; }
    Q_INVOKABLE void SetOnClick(TNotifyEvent handler) { m_onClick = std::move(handler); }

    // Chooses the item, as the user does from the menu.
    void Click();

    QAction *Action() const { return m_action; }
    QMenu *Menu() const { return m_menu; }

private:
    QMenu *SubMenu();
    void NameMenu();

    QAction *m_action;
    QMenu *m_menu = nullptr;
    TNotifyEvent m_onClick;
};
