/*
 * Looks at a tab control through the interface that assistive technology gets and compares it with
 * the control itself. The accessibility code is installed first, then the tabs are filled and
 * shown. One tab is then chosen by the program and another through its press action; both must
 * move the selected state, but the change handler may hear of the second alone.
 */
#include "accessibility/AccessibleControls.h"
#include "controls/TTabControl.h"
#include "tests/support/Categories.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTabBar>

#include <vector>

namespace {

TEST(AccessibleTabStrip, AssistiveTechnologySeesEachTabAndTheSelectedOneAndMayChooseOne)
{
    // As the program does at start.
    accessibility::InstallAccessibility();
    TTabControl control;
    control.setGeometry(0, 0, 440, 257);
    control.setTabs(Categories);
    std::vector<int> seen;
    control.SetOnChange([&](QObject *) { seen.push_back(control.TabIndex()); });
    control.show();

    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(control.TabBar());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    ASSERT_EQ(strip->childCount(), 4);
    // Gathers the names of all selected tabs instead of stopping at the first, so two marked at
    // once would fail the comparison. Each pass also checks that indexOfChild() undoes child().
    const auto selected = [&] {
        QStringList names;
        for (int i = 0; i < strip->childCount(); ++i) {
            QAccessibleInterface *tab = strip->child(i);
            EXPECT_EQ(tab->role(), QAccessible::PageTab);
            EXPECT_EQ(strip->indexOfChild(tab), i);
            if (tab->state().selected)
                names.append(tab->text(QAccessible::Name));
        }
        return names;
    };
    EXPECT_EQ(selected(), QStringList{QStringLiteral("Temperaturen")});
    control.setTabIndex(3);
    EXPECT_EQ(selected(), QStringList{QStringLiteral("Gewichte")});
    EXPECT_TRUE(seen.empty());

    // The press action of a tab is the user's choice, like a click on it.
    QAccessibleInterface *tab = strip->child(2);
    // Accessible rectangles are in screen coordinates, hence mapToGlobal() on the tab bar's own
    // rectangle.
    const QRect area = tab->rect();
    EXPECT_EQ(area,
              QRect(control.TabBar()->mapToGlobal(control.TabBar()->tabRect(2).topLeft()),
                    control.TabBar()->tabRect(2).size()));
    EXPECT_EQ(strip->childAt(area.center().x(), area.center().y()), tab);
    ASSERT_TRUE(tab->actionInterface());
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(selected(), QStringList{QStringLiteral("Längen 2")});
}

} // namespace
