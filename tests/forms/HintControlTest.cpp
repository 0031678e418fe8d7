#include "controls/TEdit.h"
#include "controls/THintControl.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

// Hint switches down a chain: form -> container -> edit.
struct HintChain {
    TForm form;
    TEdit *edit;
    HintChain()
    {
        auto *client = new QWidget(&form);
        form.setCentralWidget(client);
        edit = new TEdit(client);
        edit->setGeometry(10, 10, 60, 21);
        edit->setHint(QStringLiteral("Geben Sie hier den unzuwandelnden Wert ein"));
    }
    bool HintShows()
    {
        // Qt hides a tool tip 300 ms after it is told to.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &help);
        return QToolTip::isVisible() && QToolTip::text() == edit->Hint();
    }
};

TEST(Hints, ShowHintAndParentShowHint)
{
    HintChain chain;
    chain.form.show();
    // ParentShowHint by default: the form's switch counts.
    EXPECT_TRUE(chain.edit->ParentShowHint());
    EXPECT_FALSE(chain.edit->ShowHint());
    EXPECT_FALSE(chain.HintShows());
    chain.form.setShowHint(true);
    EXPECT_TRUE(chain.edit->ShowHint());
    EXPECT_TRUE(chain.HintShows());

    // Setting ShowHint cuts the tie to the parent.
    chain.edit->setShowHint(false);
    EXPECT_FALSE(chain.edit->ParentShowHint());
    EXPECT_FALSE(chain.HintShows());
    chain.form.setShowHint(false);
    chain.edit->setShowHint(true);
    EXPECT_TRUE(chain.HintShows());

    // No text, no hint.
    chain.edit->setHint(QString());
    EXPECT_FALSE(chain.HintShows());
}

TEST(Hints, TheApplicationSwitchesAllHintsOff)
{
    TApplication application;
    HintChain chain;
    chain.edit->setShowHint(true);
    chain.form.show();
    EXPECT_TRUE(chain.HintShows());
    application.setShowHint(false);
    EXPECT_FALSE(chain.HintShows());
    application.setShowHint(true);
    EXPECT_TRUE(chain.HintShows());
}

} // namespace
