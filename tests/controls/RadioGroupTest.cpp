/*
 * Pins down when a radio group changes its selection and when it calls its OnClick handler. The
 * Group helper fills a control with entries and records at each call both the index reported and
 * the button checked, so the tests can see whether the two agree at that moment. Several tests
 * select a starting option and clear the record before acting, because that first selection
 * notifies as well. Selections come from the program, the mouse, an arrow key and an accessibility
 * action; other tests replace the entries, even from within the handler, or look at layout and tab
 * stops.
 */
#include "controls/TRadioGroup.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// A group with entries, and a record of every OnClick: the ItemIndex and the checked
// option the handler saw when it ran.
struct Group {
    TRadioGroup group;
    struct Seen {
        int itemIndex;
        int checked;
    };
    std::vector<Seen> clicks;

    explicit Group(int entries)
    {
        group.setGeometry(0, 0, 185, 105);
        for (int i = 0; i < entries; ++i)
            group.Items()->Add(QStringLiteral("Option %1").arg(i));
        group.SetOnClick([this](QObject *sender) {
            EXPECT_EQ(sender, &group);
            clicks.push_back({group.ItemIndex(), Checked()});
        });
    }

    // Asks the buttons themselves instead of ItemIndex(), so that the tests can compare the two.
    // It returns -1 when none is checked, the same value ItemIndex() has for no selection.
    int Checked() const
    {
        for (int i = 0; i < group.Buttons().size(); ++i)
            if (group.Buttons()[i]->isChecked())
                return i;
        return -1;
    }
};

TEST(RadioGroup, SettingItemIndexClampsAndNotifiesOnceAfterTheChange)
{
    // With four entries the positions run from -1, no selection, to 3, and a value outside is
    // clamped first. The handler is called only if the clamped value differs from the current one
    // and is not -1: from 1, setting 99 gives 3 and one call; from 3 it gives 3 again and no call.
    struct Case {
        int start;
        int set;
        int expected;
        bool notified;
    };
    const Case cases[] = {
        {-1, 0, 0, true}, // first selection
        {0, 2, 2, true}, // another option
        {1, 99, 3, true}, // clamped to the last entry
        {3, 99, 3, false}, // clamped onto the current one: nothing
        {2, 2, 2, false}, // unchanged
        {2, -1, -1, false}, // none: silently
        {2, -7, -1, false}, // clamped to none
        {-1, -1, -1, false},
    };
    for (const Case &c : cases) {
        Group g(4);
        g.group.setItemIndex(c.start);
        // Selecting the start may have called the handler, so the record is emptied to hold only
        // what the next call causes.
        g.clicks.clear();
        g.group.setItemIndex(c.set);
        SCOPED_TRACE(testing::Message() << "from " << c.start << " set " << c.set);
        EXPECT_EQ(g.group.ItemIndex(), c.expected);
        EXPECT_EQ(g.Checked(), c.expected);
        if (c.notified) {
            ASSERT_EQ(g.clicks.size(), 1u);
            // The handler already sees the new position in place.
            EXPECT_EQ(g.clicks[0].itemIndex, c.expected);
            EXPECT_EQ(g.clicks[0].checked, c.expected);
        } else {
            EXPECT_TRUE(g.clicks.empty());
        }
    }
}

TEST(RadioGroup, EmptyGroupIgnoresEverySelection)
{
    Group g(0);
    // Without entries the last position is -1, so 0 and 5 both end at no selection, which is where
    // the group already was.
    g.group.setItemIndex(0);
    g.group.setItemIndex(5);
    EXPECT_EQ(g.group.ItemIndex(), -1);
    EXPECT_TRUE(g.clicks.empty());
}

TEST(RadioGroup, UserClickOnAnotherOptionNotifiesOnceAndOnTheSelectedOneNot)
{
    Group g(4);
    g.group.show();
    g.group.setItemIndex(0);
    g.clicks.clear();

    QRadioButton *third = g.group.Buttons()[2];
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(6, third->height() / 2));
    ASSERT_EQ(g.clicks.size(), 1u);
    EXPECT_EQ(g.clicks[0].itemIndex, 2);
    EXPECT_EQ(g.clicks[0].checked, 2);
    EXPECT_EQ(g.group.ItemIndex(), 2);

    // Qt emits clicked() for an option that is already checked as well, so the handler must depend
    // on a change of selection and not on the click alone.
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(6, third->height() / 2));
    EXPECT_EQ(g.clicks.size(), 1u);
    EXPECT_EQ(g.group.ItemIndex(), 2);
}

TEST(RadioGroup, ArrowKeyMovesTheSelectionLikeAClick)
{
    Group g(3);
    g.group.show();
    g.group.activateWindow();
    // A widget has the keyboard focus only while its window is active, so setFocus() and the key
    // press below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g.group));
    g.group.setItemIndex(1);
    g.clicks.clear();
    g.group.Buttons()[1]->setFocus();
    ASSERT_TRUE(g.group.Buttons()[1]->hasFocus());
    // Qt itself moves the focus and the check mark to the next button of the group, here from 1 to
    // 2; the group has to notice that without a mouse click.
    QTest::keyClick(g.group.Buttons()[1], Qt::Key_Down);
    ASSERT_EQ(g.clicks.size(), 1u);
    EXPECT_EQ(g.clicks[0].itemIndex, 2);
    EXPECT_EQ(g.Checked(), 2);
}

TEST(RadioGroup, ChangingEntriesRebuildsOptionsWithoutNotification)
{
    Group g(6);
    g.group.setItemIndex(4);
    g.clicks.clear();

    g.group.Items()->Clear();
    EXPECT_EQ(g.group.ItemIndex(), -1);
    EXPECT_TRUE(g.group.Buttons().isEmpty());
    // No events have been processed since Clear(), so buttons merely marked with deleteLater() and
    // still children of the group would be found here.
    EXPECT_TRUE(g.group.findChildren<QRadioButton *>().isEmpty());

    g.group.Items()->Add(QStringLiteral("Kilometer"));
    g.group.Items()->Add(QStringLiteral("Engl. Meilen"));
    g.group.Items()->Add(QStringLiteral("Nautische Meilen"));
    ASSERT_EQ(g.group.Buttons().size(), 3);
    EXPECT_EQ(g.group.Items()->Count(), 3);
    EXPECT_EQ(g.group.Items()->Strings(1), QStringLiteral("Engl. Meilen"));
    EXPECT_EQ(g.group.Buttons()[2]->text(), QStringLiteral("Nautische Meilen"));
    EXPECT_EQ(g.Checked(), -1);
    EXPECT_TRUE(g.clicks.empty());
}

// Entries replaced in one change (cleared and filled between BeginUpdate and EndUpdate) keep
// the option buttons they can use and leave no selection, as a cleared list does, and no
// focus on an option of the entries gone.
TEST(RadioGroup, EntriesReplacedInOneChangeKeepTheButtonsAndLeaveNoSelection)
{
    // The group starts with four buttons: 4 entries reuse them all, 6 keep the four and add two, 3
    // keep the first three.
    for (const int entries : {4, 6, 3}) {
        SCOPED_TRACE(entries);
        Group g(4);
        g.group.show();
        g.group.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g.group));
        g.group.setItemIndex(2);
        g.group.Buttons()[2]->setFocus();
        // A copy of the list, so that the addresses from before the change can be compared with
        // those after it.
        const QList<QRadioButton *> before = g.group.Buttons();
        g.clicks.clear();

        TStrings &items = *g.group.Items();
        items.BeginUpdate();
        items.Clear();
        for (int i = 0; i < entries; ++i)
            items.Add(QStringLiteral("Neu %1").arg(i));
        items.EndUpdate();

        ASSERT_EQ(g.group.Buttons().size(), entries);
        for (int i = 0; i < std::min(entries, 4); ++i)
            EXPECT_EQ(g.group.Buttons()[i], before[i]) << i;
        EXPECT_EQ(g.group.Buttons().last()->text(), QStringLiteral("Neu %1").arg(entries - 1));
        EXPECT_EQ(g.group.ItemIndex(), -1);
        EXPECT_EQ(g.Checked(), -1);
        // Button 2 had the focus and survives in all three rounds, so the focus does not vanish
        // with a deleted button; the group has to take it away.
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(g.clicks.empty());
        // The first selection afterwards is a change again.
        g.group.setItemIndex(0);
        EXPECT_EQ(g.clicks.size(), 1u);
    }
}

TEST(RadioGroup, OptionsFormOneColumnSpreadEvenlyDownTheGroup)
{
    for (int entries : {3, 4, 6}) {
        Group g(entries);
        const auto &buttons = g.group.Buttons();
        const int height = buttons[0]->height();
        for (int i = 0; i < entries; ++i) {
            SCOPED_TRACE(testing::Message() << entries << " entries, option " << i);
            EXPECT_EQ(buttons[i]->x(), buttons[0]->x());
            EXPECT_EQ(buttons[i]->height(), height);
            EXPECT_EQ(buttons[i]->y(), buttons[0]->y() + i * height);
            EXPECT_TRUE(g.group.contentsRect().contains(buttons[i]->geometry()));
        }
        // The rows use the group's height, less at most one row's rounding.
        EXPECT_GE(entries * height, g.group.contentsRect().height() - entries);
    }
}

TEST(RadioGroup, OnlyTheSelectedOptionIsATabStop)
{
    Group g(4);
    auto tabStops = [&] {
        std::vector<int> stops;
        // Tests the single TabFocus bit, so a button with StrongFocus counts and one with
        // ClickFocus does not.
        for (int i = 0; i < g.group.Buttons().size(); ++i)
            if (g.group.Buttons()[i]->focusPolicy() & Qt::TabFocus)
                stops.push_back(i);
        return stops;
    };
    EXPECT_TRUE(tabStops().empty());
    g.group.setItemIndex(2);
    EXPECT_EQ(tabStops(), std::vector<int>{2});
    g.group.show();
    QTest::mouseClick(g.group.Buttons()[0], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(tabStops(), std::vector<int>{0});
}

TEST(RadioGroup, HandlerMayReplaceTheEntriesDuringAUserClick)
{
    Group g(4);
    g.group.show();
    g.group.setItemIndex(0);
    bool replaced = false;
    g.group.SetOnClick([&](QObject *) {
        // Selecting 0 in the new list is itself a change and calls this handler again. The flag,
        // set before the entries are touched, ends that second call at once.
        if (replaced)
            return;
        replaced = true;
        // Removes the very button whose click is still being handled, so the group must not
        // destroy it before that click has returned.
        g.group.Items()->Clear();
        g.group.Items()->Add(QStringLiteral("A"));
        g.group.setItemIndex(0);
    });
    QRadioButton *last = g.group.Buttons()[3];
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(6, last->height() / 2));
    // Deletions put off with deleteLater() wait for an event loop, and none runs here. They are
    // carried out now so that the child count below sees only the button in use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(g.group.Buttons().size(), 1);
    EXPECT_EQ(g.group.findChildren<QRadioButton *>().size(), 1);
    EXPECT_EQ(g.group.ItemIndex(), 0);
}

} // namespace

namespace {

TEST(RadioGroup, AssistiveTechnologyTogglesAnOptionLikeAClick)
{
    Group g(4);
    g.group.show();
    g.group.setItemIndex(0);
    g.clicks.clear();

    // Qt's accessible option toggles the button; no click happens.
    const auto toggle = [&](int index) {
        QAccessibleInterface *option = QAccessible::queryAccessibleInterface(g.group.Buttons()[index]);
        // A failed ASSERT_TRUE leaves only this lambda, not the test.
        ASSERT_TRUE(option && option->actionInterface());
        option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(2);
    ASSERT_EQ(g.clicks.size(), 1u);
    EXPECT_EQ(g.clicks[0].itemIndex, 2);
    EXPECT_EQ(g.clicks[0].checked, 2);
    // The selected option stays selected.
    toggle(2);
    EXPECT_EQ(g.clicks.size(), 1u);
    EXPECT_EQ(g.Checked(), 2);
    EXPECT_EQ(g.group.ItemIndex(), 2);
}

} // namespace
