#include "AccessibleOption.h"

#include "controls/AcceleratorMarks.h"

#include <QAccessibleWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// An option button as Qt's own interface shows it (name, checked state, toggle action),
// less the label relation to its group.
class AccessibleOption : public QAccessibleWidget {
public:
    explicit AccessibleOption(QRadioButton *option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QRadioButton *Option() const { return static_cast<QRadioButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return controls::WithoutAcceleratorMarks(Option()->text());
        return QAccessibleWidget::text(t);
    }

    // As Qt's own: the area a click selects in, the mark and the caption, not the whole row.
    QRect rect() const override
    {
        QStyleOptionButton option;
        option.initFrom(Option());
        option.text = Option()->text();
        option.icon = Option()->icon();
        option.iconSize = Option()->iconSize();
        option.state |= Option()->isChecked() ? QStyle::State_On : QStyle::State_Off;
        const QRect area = Option()->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, Option());
        return area.translated(Option()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Option()->isChecked();
        state.pressed = Option()->isDown();
        return state;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations = QAccessibleWidget::relations(match);
        relations.removeIf([this](const QPair<QAccessibleInterface *, QAccessible::Relation> &relation) {
            return relation.second == QAccessible::Label && relation.first->object() == widget()->parentWidget();
        });
        return relations;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // As Qt's own: the checked option of a group stays checked.
        if (widget()->isEnabled())
            Option()->toggle();
    }
};

} // namespace

namespace accessibility {

QAccessibleInterface *NewAccessibleOption(QRadioButton *option)
{
    return new AccessibleOption(option);
}

} // namespace accessibility
