// The form's keyboard (FormKeys.h) on a form of its own; tests/window has it in the real window.
#include "TestForm.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// A letter alone where no control takes it.
TEST(FormKeys, LetterPressesTheButtonItsCaptionMarks)
{
    TTestForm form;
    form.show();
    form.Box->setFocus();
    QTest::keyClick(form.Box, Qt::Key_K);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_FALSE(form.Box->isChecked());
    QTest::keyClick(form.Box, Qt::Key_Q); // marks nothing
    EXPECT_EQ(form.clicks, 1);
}

} // namespace
