// The window under a light and a dark desktop palette, also when the desktop switches
// between them while the window is open: every text a user reads keeps a readable contrast
// against the surface it stands on, and that surface follows the theme (a colour fixed
// somewhere in the layout, or one taken once and not again, shows up as a light island in
// the dark theme or as unreadable text).

#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

namespace {

[[maybe_unused]] const bool fixedLook = UseFixedLook();

QPalette DarkPalette()
{
    const QColor window(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), text(0xf0, 0xf0, 0xf0);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x7f, 0x7f, 0x7f));
    return p;
}

QPalette LightPalette()
{
    return QApplication::style()->standardPalette();
}

struct Theme {
    const char *name;
    std::function<QPalette()> palette;
    bool dark;
    // The theme the window opens with when the desktop switches to `palette` while it is open.
    std::function<QPalette()> openedWith = nullptr;
};

// A part of the window where text stands, in Form1's coordinates.
struct TextArea {
    QString name;
    QRect rect;
};

QRect InForm(const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(Form1, rect.topLeft()), rect.size());
}

// The caption's part of a check box or option button: right of its indicator.
QRect CaptionOf(const QWidget *button, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing)
{
    const QStyle *style = button->style();
    const int left = style->pixelMetric(indicator, nullptr, button) + style->pixelMetric(spacing, nullptr, button);
    return InForm(button, button->rect().adjusted(left, 0, 0, 0));
}

QRect GroupTitleOf(const QGroupBox *group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return InForm(group, group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group));
}

std::vector<TextArea> TextAreas()
{
    std::vector<TextArea> areas;
    for (const QLabel *label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
        areas.push_back({label->objectName() + " (" + label->text() + ")", InForm(label, label->rect())});
    // Inside the fields' frames.
    areas.push_back({"Eingabe", InForm(Form1->Eingabe, Form1->Eingabe->rect().adjusted(3, 3, -3, -3))});
    areas.push_back({"Ausgabe", InForm(Form1->Ausgabe, Form1->Ausgabe->rect().adjusted(3, 3, -3, -3))});
    areas.push_back(
        {"CheckBox1", CaptionOf(Form1->CheckBox1, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing)});
    for (const TRadioGroup *group : {Form1->RadioGroup1, Form1->RadioGroup2}) {
        areas.push_back({group->objectName() + " caption", GroupTitleOf(group)});
        const QRadioButton *first = group->Buttons().value(0);
        areas.push_back({group->objectName() + " option " + first->text(),
                         CaptionOf(first, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing)});
    }
    const QTabBar *tabs = Form1->TabControl1->TabBar();
    for (int index : {0, tabs->count() - 1})
        areas.push_back({"tab " + tabs->tabText(index), InForm(tabs, tabs->tabRect(index).adjusted(4, 4, -4, -3))});
    // The caption's half of the close button, away from its glyph.
    const QRect button = Form1->BitBtn1->rect();
    areas.push_back(
        {"BitBtn1 caption",
         InForm(Form1->BitBtn1, QRect(button.width() / 2, 4, button.width() / 2 - 4, button.height() - 8))});
    const QMenuBar *menu = Form1->MainMenu1;
    QAction *file = menu->actions().first();
    areas.push_back({"menu " + file->text(), InForm(menu, menu->actionGeometry(file))});
    return areas;
}

struct Measure {
    QRgb background;
    double contrast; // of the text's ink against the background
};

// The background is the area's most frequent colour, among the colours of its most frequent
// shade (a face drawn as a gradient, as Windows' style draws buttons, has many colours of one
// shade where the text has one); the ink is what stands out most from it, taken at the fifth
// strongest pixel so that a stray pixel cannot pass for text.
Measure MeasureArea(const QImage &picture, const QRect &area)
{
    std::map<QRgb, int> counts;
    std::map<QRgb, int> shades;
    const auto shade = [](QRgb colour) { return colour & 0xfff0f0f0u; };
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb colour = picture.pixel(x, y) | 0xff000000u;
            ++counts[colour];
            ++shades[shade(colour)];
        }
    const QRgb commonShade =
        std::max_element(shades.begin(), shades.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
    QRgb background = 0;
    int most = 0;
    for (const auto &[colour, count] : counts) {
        if (shade(colour) == commonShade && count > most) {
            background = colour;
            most = count;
        }
    }
    std::vector<double> contrasts;
    for (const auto &[colour, count] : counts)
        contrasts.insert(contrasts.end(), count, ContrastRatio(colour, background));
    std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
    return {background, contrasts.size() > 4 ? contrasts[4] : 1.0};
}

void PrintTo(const Theme &theme, std::ostream *out)
{
    *out << theme.name;
}

class ThemeTest : public testing::TestWithParam<Theme> {};

TEST_P(ThemeTest, EveryTextIsReadableOnASurfaceThatFollowsTheTheme)
{
    const Theme &theme = GetParam();
    const QPalette palette = theme.openedWith ? theme.openedWith() : theme.palette();
    OpenWindow window(&palette);
    ASSERT_TRUE(window.shown);
    if (theme.openedWith) {
        QApplication::setPalette(theme.palette());
        QCoreApplication::processEvents();
    }
    // Longer text in both fields than the initial "1".
    Form1->Eingabe->selectAll();
    QTest::keyClicks(Form1->Eingabe, "2345");
    ASSERT_EQ(Form1->Ausgabe->text(), "2345");

    const QImage picture = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), Form1->size());
    const std::vector<TextArea> areas = TextAreas();

    bool failed = false;
    for (const TextArea &area : areas) {
        SCOPED_TRACE(area.name.toStdString());
        ASSERT_FALSE(area.rect.isEmpty()) << "no area found";
        ASSERT_TRUE(picture.rect().contains(area.rect)) << "area outside the window";
        const Measure measure = MeasureArea(picture, area.rect);
        const double backgroundLuminance = Luminance(measure.background);
        EXPECT_GE(measure.contrast, 4.5) << "text too faint on " << QColor(measure.background).name().toStdString();
        if (theme.dark)
            EXPECT_LT(backgroundLuminance, 0.2)
                << "light surface " << QColor(measure.background).name().toStdString() << " in a dark theme";
        else
            EXPECT_GT(backgroundLuminance, 0.4)
                << "dark surface " << QColor(measure.background).name().toStdString() << " in a light theme";
        failed = failed || testing::Test::HasFailure();
    }
    if (failed) {
        const QString file = QDir::temp().filePath(QStringLiteral("umrechnung-%1-theme.png").arg(theme.name));
        picture.save(file);
        ADD_FAILURE() << "the window's picture: " << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, ThemeTest,
                         testing::Values(Theme{"light", LightPalette, false}, Theme{"dark", DarkPalette, true},
                                         Theme{"light_to_dark", DarkPalette, true, LightPalette},
                                         Theme{"dark_to_light", LightPalette, false, DarkPalette}),
                         [](const testing::TestParamInfo<Theme> &info) { return std::string(info.param.name); });

} // namespace
