// Our control classes get the palette Qt gives the class they derive from, not that of some
// class further up, and keep following it as the application's palettes change.

#include "look/ClassPalettes.h"
#include "controls/TCheckBox.h"
#include "controls/TEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

namespace {

QPalette WithInactiveText(const QColor &colour)
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    return palette;
}

// Qt's own lookup, as a widget of that class gets its palette when it is made or told of a
// change.
QColor InactiveText(const QWidget &widget)
{
    return QApplication::palette(&widget).color(QPalette::Inactive, QPalette::WindowText);
}

TEST(ClassPalettes, ControlsGetThePaletteOfTheirQtClassAfterEveryChange)
{
    const QPalette original = QGuiApplication::palette();
    look::ClassPalettes palettes(nullptr);
    // As the gtk3 theme registers them: a greyed one for all buttons, a plain one for check
    // boxes, none for line edits.
    QApplication::setPalette(WithInactiveText(QColor(0x92, 0x95, 0x95)), "QAbstractButton");
    QApplication::setPalette(WithInactiveText(Qt::black), "QCheckBox");
    QApplication::setPalette(WithInactiveText(Qt::darkBlue), "QWidget");

    TCheckBox box;
    TEdit edit;
    QLineEdit plainEdit;
    EXPECT_EQ(InactiveText(box), QColor(Qt::black));
    EXPECT_EQ(box.palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(InactiveText(edit), InactiveText(plainEdit));

    // A theme's new class palettes reach ours too; a new application palette, which drops
    // every class palette in Qt, is what all get then.
    QApplication::setPalette(WithInactiveText(Qt::darkGreen), "QCheckBox");
    EXPECT_EQ(InactiveText(box), QColor(Qt::darkGreen));
    QApplication::setPalette(WithInactiveText(Qt::red));
    EXPECT_EQ(InactiveText(box), QColor(Qt::red));
    QApplication::setPalette(WithInactiveText(Qt::gray), "QAbstractButton");
    QApplication::setPalette(WithInactiveText(Qt::darkRed), "QCheckBox");
    EXPECT_EQ(InactiveText(box), QColor(Qt::darkRed));

    QApplication::setPalette(original);
}

} // namespace
