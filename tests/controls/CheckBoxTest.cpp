/*
 * Toggles a check box by program, mouse, keyboard and accessible action, and records the state
 * that the handler finds. What the program sets must leave the record empty, while a user's toggle
 * adds one entry holding the new state.
 */
#include "controls/TCheckBox.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include <vector>

namespace {

TEST(CheckBox, OnClickFollowsEachUserToggleOnly)
{
    TCheckBox box;
    box.setText(QStringLiteral("Kurzhinweise anzeigen"));
    std::vector<bool> seen;
    box.SetOnClick([&](QObject *) { seen.push_back(box.Checked()); });
    box.setChecked(true);
    EXPECT_TRUE(seen.empty());
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    // The box starts checked, so the click gives false and the space bar true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(CheckBox, AssistiveTechnologyTogglesLikeAClick)
{
    TCheckBox box;
    box.setText(QStringLiteral("Kurzhinweise anzeigen"));
    std::vector<bool> seen;
    box.SetOnClick([&](QObject *) { seen.push_back(box.Checked()); });
    // Both directions are set by the program, which leaves the box unchecked for the toggles
    // below.
    box.setChecked(true);
    box.setChecked(false);
    EXPECT_TRUE(seen.empty());
    box.show();
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(&box)->actionInterface();
    ASSERT_TRUE(actions);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

} // namespace
