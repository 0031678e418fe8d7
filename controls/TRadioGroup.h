#pragma once

#include "TEvents.h"
#include "THintControl.h"
#include "TStrings.h"

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

// A captioned group of option buttons, one per entry, in one column spread evenly down the
// group; the buttons follow the entries whenever they change. Only the selected option is a
// tab stop.
//
// ItemIndex: setting it clamps to -1 ... Count-1; an unchanged value does nothing; -1
// clears the selection silently; any other value checks that option and then raises
// OnClick once. A user's click on an option that is not selected does the same, and so does
// any other way the user checks an option (keys, assistive technology); a click on the
// selected one does nothing. Changing the entries keeps the selection where it still
// exists, unless they were cleared on the way, and never raises OnClick.
class TRadioGroup : public QGroupBox, public THintControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ ItemTexts WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE setParentShowHint)

public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    TStrings *Items() { return &m_items; }
    QStringList ItemTexts() const { return m_items.Text(); }
    void setItems(const QStringList &items) { m_items.Assign(items); }

    int ItemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);

    TNotifyEvent GetOnClick() const { return m_onClick; }
    Q_INVOKABLE void SetOnClick(TNotifyEvent handler) { m_onClick = std::move(handler); }

    // The option buttons, in entry order.
    const QList<QRadioButton *> &Buttons() const { return m_buttons; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ItemsChanged(bool cleared);
    void ArrangeButtons();
    void ShowSelection();
    void UserClicked(int index);
    void Click();

    TStrings m_items;
    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
    int m_itemIndex = -1;
    bool m_inUserClick = false;
    bool m_showingSelection = false;
    TNotifyEvent m_onClick;
};
