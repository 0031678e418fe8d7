#include "accessibility/AccessibleControls.h"
#include "controls/TBevel.h"
#include "controls/TRadioGroup.h"
#include "controls/TTabControl.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>

#include <typeinfo>

namespace {

// The one factory gives the controls their interfaces by class and leaves Qt's own widgets,
// even of the same classes, to Qt.
TEST(AccessibleControls, EachControlGetsItsInterfaceAndQtsWidgetsKeepTheirs)
{
    accessibility::InstallAccessibility();
    accessibility::InstallAccessibility(); // a second time changes nothing

    TBevel bevel;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&bevel)->role(), QAccessible::Client);

    TTabControl tabs;
    tabs.setTabs({QStringLiteral("Temperaturen"), QStringLiteral("Gewichte")});
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(tabs.TabBar());
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    EXPECT_TRUE(strip->child(0)->state().selected);

    TRadioGroup group;
    group.setTitle(QStringLiteral("Ausgangseinheit"));
    group.setItems({QStringLiteral("&Grad Celsius"), QStringLiteral("Grad && Fahrenheit")});
    QAccessibleInterface *option = QAccessible::queryAccessibleInterface(group.Buttons().at(1));
    EXPECT_EQ(option->role(), QAccessible::RadioButton);
    EXPECT_EQ(option->text(QAccessible::Name), QStringLiteral("Grad & Fahrenheit"));
    EXPECT_TRUE(option->relations(QAccessible::Label).isEmpty());

    // Qt's own: a plain option in a plain group is labelled by its group.
    QGroupBox box(QStringLiteral("Gruppe"));
    auto *plain = new QRadioButton(QStringLiteral("Option"), &box);
    QAccessibleInterface *plainOption = QAccessible::queryAccessibleInterface(plain);
    EXPECT_FALSE(plainOption->relations(QAccessible::Label).isEmpty());
    // A plain tab bar keeps Qt's interface (which marks the current tab as selected too from
    // Qt 6.8 on, so only the class tells the two apart).
    QTabBar bar;
    bar.addTab(QStringLiteral("Eins"));
    QAccessibleInterface *plainStrip = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_TRUE(plainStrip);
    EXPECT_NE(typeid(*plainStrip), typeid(*strip));
}

} // namespace
