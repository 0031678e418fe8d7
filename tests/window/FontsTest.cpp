// The window with one font of the substitution list as the only font on the system, as on a
// desktop that has just that font package: every caption, option text, tab text and button
// text must fit the space its control gives it.
//
//   window_fonts_test --family "Liberation Sans" --package fonts-liberation2 [gtest options]

#include "WindowPicture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

QString family;
QString package;

// How far the text's pixels reach from where it starts, "&" marks left out. The pixels rather
// than the advance: a last glyph's empty side bearing may lie outside the control without loss.
int TextWidth(const QWidget *widget, QString text)
{
    text.remove(QLatin1Char('&'));
    return widget->fontMetrics().boundingRect(text).right() + 1;
}

QString Describe(const QWidget *widget, const QString &text)
{
    return QStringLiteral("%1 %2 \"%3\"").arg(widget->metaObject()->className(), widget->objectName(), text);
}

// Every place in the window where a text has less room than it needs, with the two widths.
std::vector<std::string> CutTexts(QWidget *window)
{
    std::vector<std::string> cut;
    auto check = [&](const QWidget *widget, const QString &text, int needed, int room) {
        if (needed > room) {
            cut.push_back(QStringLiteral("%1 needs %2 px, has %3")
                              .arg(Describe(widget, text))
                              .arg(needed)
                              .arg(room)
                              .toStdString());
        }
    };
    // A child that reaches past its parent's edge is cut there.
    auto inside = [&](const QWidget *widget, const QString &text) {
        const QRect area = widget->parentWidget()->rect();
        if (!area.contains(widget->geometry()))
            check(widget, text, widget->geometry().right() + 1, area.width());
    };

    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QStyle *style = widget->style();
        if (auto *box = qobject_cast<QCheckBox *>(widget); box || qobject_cast<QRadioButton *>(widget)) {
            auto *button = static_cast<QAbstractButton *>(widget);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = style->subElementRect(
                box ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
            // The caption starts where the style puts it; the control's edge cuts it.
            check(button, button->text(), contents.left() + TextWidth(button, button->text()), button->width());
            inside(button, button->text());
        } else if (auto *push = qobject_cast<QPushButton *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            // Glyph and caption stand centred side by side, 4 pixels apart.
            const int glyph = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
            check(push, push->text(), glyph + TextWidth(push, push->text()), contents.width());
            inside(push, push->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.textAlignment = group->alignment();
            const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            check(group, group->title(), TextWidth(group, group->title()), label.width());
            check(group, group->title(), label.right() + 1, group->width());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            const int space = style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = tabs->tabRect(i);
                check(tabs, tabs->tabText(i), TextWidth(tabs, tabs->tabText(i)) + space, tab.width());
                check(tabs, tabs->tabText(i), tab.right() + 1, tabs->width());
            }
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            // A label sizes itself to its caption's advance; the antialiased edge of a last
            // glyph may reach a fraction of a pixel beyond it, which cuts no letter.
            check(label, label->text(), label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width());
            inside(label, label->text());
        }
    }
    return cut;
}

class Fonts : public ::testing::Test {
protected:
    OpenWindow window;
};

TEST_F(Fonts, TheFamilyIsTheOnlyFontAndTheWindowUsesIt)
{
    ASSERT_TRUE(window.shown);
    // Qt adds fontconfig's generic names, which stand for the one family here.
    // A family that several foundries ship is listed once per foundry ("Nimbus Sans [urw]"),
    // and one package may bring narrower cuts under names of their own ("DejaVu Sans Condensed").
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString &name) {
        return name == QLatin1String("Sans Serif") || name == QLatin1String("Serif")
            || name == QLatin1String("Monospace") || name.startsWith(family);
    });
    ASSERT_TRUE(families.isEmpty() && QFontDatabase::hasFamily(family))
        << "other fonts seen: \"" << families.join(QStringLiteral("\", \"")).toStdString() << "\"; is "
        << package.toStdString() << " installed?";
    for (const QWidget *widget : {static_cast<const QWidget *>(Form1),
                                  static_cast<const QWidget *>(Form1->findChild<QCheckBox *>("CheckBox1"))}) {
        const QString used = QFontInfo(widget->font()).family();
        EXPECT_TRUE(used.startsWith(family)) << widget->objectName().toStdString() << " uses " << used.toStdString();
    }
}

TEST_F(Fonts, NoTextIsCutOnAnyTab)
{
    ASSERT_TRUE(window.shown);
    auto *tabs = Form1->findChild<QTabBar *>();
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i) {
        // The way a user gets there, so that the window fills the tab's options itself.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        ASSERT_EQ(tabs->currentIndex(), i);
        QApplication::processEvents();
        for (const std::string &text : CutTexts(Form1))
            ADD_FAILURE() << "tab \"" << tabs->tabText(i).toStdString() << "\": " << text;
    }
}

// fontconfig with every font rejected but the one family; the rest of the system's
// configuration (folders, caches, rendering) stays as it is.
bool UseOnlyFamily(const QString &dir)
{
    QFile config(dir + QStringLiteral("/fonts.conf"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
        "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
        "  <selectfont>\n"
        // An empty pattern matches every font; a glob would reject the files before the
        // family is known, and so override the acceptance.
        "    <rejectfont><pattern/></rejectfont>\n"
        "    <acceptfont><pattern><patelt name=\"family\"><string>%1</string></patelt></pattern></acceptfont>\n"
        "  </selectfont>\n</fontconfig>\n");
    config.write(xml.arg(family.toHtmlEscaped()).toUtf8());
    config.close();
    return qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--family") == 0)
            family = QString::fromUtf8(argv[i + 1]);
        else if (std::strcmp(argv[i], "--package") == 0)
            package = QString::fromUtf8(argv[i + 1]);
    }
    if (family.isEmpty()) {
        fprintf(stderr, "usage: %s --family NAME [--package DEBIAN_PACKAGE]\n", argv[0]);
        return 2;
    }
    // Before the application object: fontconfig reads its configuration once.
    QTemporaryDir dir;
    if (!dir.isValid() || !UseOnlyFamily(dir.path())) {
        fprintf(stderr, "cannot write a fontconfig configuration\n");
        return 2;
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
