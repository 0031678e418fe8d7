#include "controls/TTabControl.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTest>

namespace {

TEST(TabControl, OnlyAUserSelectionRaisesOnChangeAfterTheIndexChanged)
{
    TTabControl control;
    control.setGeometry(0, 0, 440, 257);
    std::vector<int> seen;
    control.SetOnChange([&](QObject *sender) {
        EXPECT_EQ(sender, &control);
        seen.push_back(control.TabIndex());
    });

    // The program's own changes: tabs added, replaced, index set.
    control.setTabs({QStringLiteral("Temperaturen"), QStringLiteral("Längen 1"), QStringLiteral("Längen 2"),
                     QStringLiteral("Gewichte")});
    control.setTabIndex(0);
    control.setTabIndex(3);
    control.setTabIndex(1);
    control.Tabs()->Add(QStringLiteral("Mehr"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(control.TabIndex(), 1);

    control.show();
    QTabBar *bar = control.TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(seen, std::vector<int>{2});

    // Keyboard on the focused strip is the user too.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST(TabControl, ChildrenArePlacedFromTheTopLeftOfTheWholeControl)
{
    TTabControl control;
    control.setGeometry(0, 0, 440, 257);
    control.setTabs({QStringLiteral("Temperaturen"), QStringLiteral("Längen 1")});
    auto *child = new QLabel(QStringLiteral("x"), &control);
    child->setGeometry(16, 32, 50, 13);
    control.show();
    EXPECT_EQ(child->mapTo(&control, QPoint(0, 0)), QPoint(16, 32));
    // The tab row starts at the top and leaves room for children below it.
    EXPECT_EQ(control.TabBar()->y(), 0);
    EXPECT_LE(control.TabBar()->height(), 32);
}

} // namespace
