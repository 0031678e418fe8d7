// The window under every widget style this machine has (Qt's Fusion and Windows; Adwaita and
// Breeze where they are installed), in the style's own light colours, a dark palette and a
// black and a white high-contrast one; at a device pixel ratio of 2 as well (the second run of
// this test), and without Qt's scaling at 120, 144 and 192 dpi, where the styles' metrics
// grow while the layout keeps its pixels (three more runs). What a style needs is read from
// its own metrics and what it drew: every option inside its group, apart from the others and
// with its indicator and caption whole, no frame line across it; every field framed or
// outlined against its surroundings, the result told from the input; the check box's caption
// whole; the menu bar's entries and the close button's caption readable; the close glyph's
// dark door visible on the button.
//
// UMRECHNUNG_STYLE_PICTURES=<folder> keeps each window's picture there (the README's
// screenshots are made so).

#include "Palettes.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>

#include <functional>
#include <map>
#include <string>

namespace {

[[maybe_unused]] const bool offscreen = [] {
    // Its screens may be configured (a dpi of their own).
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

struct PaletteCase {
    const char *name;
    std::function<QPalette(QStyle &)> make;
};

const PaletteCase Palettes[] = {
    {"light", [](QStyle &style) { return style.standardPalette(); }},
    {"dark", [](QStyle &) { return BreezeDarkPalette(); }},
    {"contrast_black", [](QStyle &) { return HighContrastPalette(Qt::black, Qt::white, QColor(0, 255, 255)); }},
    {"contrast_white", [](QStyle &) { return HighContrastPalette(Qt::white, Qt::black, QColor(0, 0, 160)); }},
};

void PrintTo(const PaletteCase &palette, std::ostream *out)
{
    *out << palette.name;
}

QRect InForm(const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(Form1, rect.topLeft()), rect.size());
}

QRect GroupTitle(const QGroupBox *group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

// Where the style puts a check or option button's indicator and caption.
struct ButtonParts {
    QRect indicator;
    QRect caption;
};

ButtonParts PartsOf(const QAbstractButton *button, bool radio)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle *style = button->style();
    const QRect contents =
        style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    const QRect text = metrics.boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter, button->text());
    return {
        style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button),
        QRect(text.left(), contents.top() + (contents.height() - metrics.ascent()) / 2,
              std::max(metrics.horizontalAdvance(button->text()), text.width()), metrics.ascent())};
}

std::string Text(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

// Options of both groups: inside the group below its title, apart, indicator and caption
// within the button.
std::string OptionProblems()
{
    std::string problems;
    for (const TRadioGroup *group : {Form1->RadioGroup1, Form1->RadioGroup2}) {
        const QRect inside = group->rect().adjusted(1, 1, -1, -1);
        const int titleBottom = GroupTitle(group).bottom();
        if (Form1->TabControl1->TabBar()->geometry().bottom() >= group->y())
            problems += "tab row over " + group->objectName().toStdString() + "; ";
        QRect previous;
        for (const QRadioButton *button : group->Buttons()) {
            const std::string name = group->objectName().toStdString() + " " + button->text().toStdString();
            const QRect place = button->geometry();
            if (!inside.contains(place) || place.top() <= titleBottom)
                problems += name + " at " + Text(place) + " not inside " + Text(inside) + " below the title; ";
            if (place.intersects(previous))
                problems += name + " overlaps the option above; ";
            previous = place;
            const ButtonParts parts = PartsOf(button, true);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect clickable = button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
            if (!button->rect().contains(clickable))
                problems += name + ": clickable area " + Text(clickable) + " reaches beyond the button; ";
            if (!button->rect().contains(parts.indicator))
                problems += name + ": indicator " + Text(parts.indicator) + " cut; ";
            if (!button->rect().contains(parts.caption) || parts.caption.intersects(parts.indicator))
                problems += name + ": caption " + Text(parts.caption) + " cut; ";
        }
    }
    const ButtonParts check = PartsOf(Form1->CheckBox1, false);
    if (!Form1->CheckBox1->rect().contains(check.indicator) || !Form1->CheckBox1->rect().contains(check.caption))
        problems += "CheckBox1: indicator " + Text(check.indicator) + " or caption " + Text(check.caption) + " cut; ";
    return problems;
}

// A group's frame line across its first option: right of every caption, where the group shows
// only its own surface, a row of the first option's indicator or caption that stands out from
// the same stretch of a row of the last option (the style's metrics grown while the layout
// kept its sizes, as at a high dpi without Qt's scaling, move the line down). The line may
// touch the indicator's edge.
std::string FrameLineProblems(const QImage &picture, qreal ratio)
{
    std::string problems;
    for (const TRadioGroup *group : {Form1->RadioGroup1, Form1->RadioGroup2}) {
        const QList<QRadioButton *> &buttons = group->Buttons();
        if (buttons.size() < 2)
            continue;
        int captionsEnd = 0;
        for (const QRadioButton *button : buttons)
            captionsEnd = std::max(captionsEnd, button->x() + PartsOf(button, true).caption.right());
        const ButtonParts parts = PartsOf(buttons.first(), true);
        const QRect first = InForm(buttons.first(), parts.caption.united(parts.indicator.adjusted(0, 1, 0, -1)));
        const QRect last = InForm(group, buttons.last()->geometry());
        const int left = int((InForm(group, QRect(captionsEnd + 4, 0, 1, 1)).x()) * ratio);
        const int right = int((InForm(group, QRect(group->width() - 8, 0, 1, 1)).x()) * ratio);
        const int reference = int(last.center().y() * ratio);
        if (right - left < 8) {
            problems += group->objectName().toStdString() + ": no room right of the captions to look at; ";
            continue;
        }
        for (int y = int(first.top() * ratio); y < int((first.bottom() + 1) * ratio); ++y) {
            int differing = 0;
            for (int x = left; x < right; ++x)
                differing += ContrastRatio(picture.pixel(x, y), picture.pixel(x, reference)) >= 1.2 ? 1 : 0;
            if (differing >= (right - left) * 8 / 10) {
                problems += group->objectName().toStdString() + ": a line across its first option at row "
                    + std::to_string(y) + "; ";
                break;
            }
        }
    }
    return problems;
}

// The most frequent colour of an area of the picture.
QRgb Surface(const QImage &picture, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    return std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
}

// The colour that fills most of an area, the shades of a gradient counted as one: their mean.
QRgb Fill(const QImage &picture, const QRect &area)
{
    struct Shades {
        int count = 0;
        long red = 0, green = 0, blue = 0;
    };
    std::map<QRgb, Shades> buckets;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            Shades &bucket = buckets[pixel & 0xf0f0f0u];
            ++bucket.count;
            bucket.red += qRed(pixel);
            bucket.green += qGreen(pixel);
            bucket.blue += qBlue(pixel);
        }
    }
    const Shades &most = std::max_element(buckets.begin(), buckets.end(), [](auto &a, auto &b) {
                             return a.second.count < b.second.count;
                         })->second;
    return qRgb(int(most.red / most.count), int(most.green / most.count), int(most.blue / most.count));
}

// How far the strongest pixel of an area stands out from the area's most frequent colour:
// whether what is written there can be read (4.5 and more, as for body text).
double Ink(const QImage &picture, const QRect &area)
{
    const QRgb surface = Surface(picture, area);
    double ink = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink = std::max(ink, ContrastRatio(picture.pixel(x, y), surface));
    return ink;
}

// Every entry of the menu bar readable where it stands.
std::string MenuBarProblems(const QImage &picture, qreal ratio)
{
    std::string problems;
    const auto *bar = qobject_cast<const QMenuBar *>(Form1->menuWidget());
    for (QAction *entry : bar->actions()) {
        const QRect place = InForm(bar, bar->actionGeometry(entry));
        if (Ink(picture, QRect(place.topLeft() * ratio, place.size() * ratio)) < 4.5)
            problems += "menu bar entry " + entry->text().toStdString() + " faint; ";
    }
    return problems;
}

// How many sides of a box stand out from their surroundings: along most of a side's length
// its edge (outermost two pixels) differs from the surroundings two pixels out.
int SidesSeen(const QImage &picture, const QRect &box)
{
    int seenSides = 0;
    const auto side = [&](QPoint from, QPoint step, QPoint outward, int length) {
        int seen = 0;
        for (int i = 2; i < length - 2; ++i) {
            const QPoint at = from + step * i;
            const QRgb outside = picture.pixel(at + outward * 2);
            const double contrast = std::max(ContrastRatio(picture.pixel(at), outside),
                                             ContrastRatio(picture.pixel(at - outward), outside));
            seen += contrast >= 1.5 ? 1 : 0;
        }
        seenSides += seen >= (length - 4) * 8 / 10 ? 1 : 0;
    };
    side(box.topLeft(), {1, 0}, {0, -1}, box.width());
    side(box.bottomLeft(), {1, 0}, {0, 1}, box.width());
    side(box.topLeft(), {0, 1}, {-1, 0}, box.height());
    side(box.topRight(), {0, 1}, {1, 0}, box.height());
    return seenSides;
}

std::string FieldProblems(const QImage &picture, qreal ratio, bool dark)
{
    std::string problems;
    std::map<std::string, QRgb> surfaces;
    for (const TEdit *field : {Form1->Eingabe, Form1->Ausgabe}) {
        const std::string name = field->objectName().toStdString();
        const QRect place = InForm(field, field->rect());
        const QRect pixels(place.topLeft() * ratio, place.size() * ratio);
        if (SidesSeen(picture, pixels) < 4)
            problems += name + " neither framed nor outlined against its surroundings; ";
        const QRect inner(pixels.adjusted(4 * ratio, 4 * ratio, -4 * ratio, -4 * ratio));
        const QRgb surface = Surface(picture, inner);
        surfaces[name] = surface;
        if (dark != (Luminance(surface) < 0.2))
            problems += name + " surface " + QColor(surface).name().toStdString() + " against the palette; ";
        if (Ink(picture, inner) < 4.5)
            problems += name + " text faint; ";
    }
    // The lowered box around the fields, drawn in the palette's shades: light ones may melt
    // into a light window, the dark ones not.
    const QRect bevel = InForm(Form1->Bevel1, Form1->Bevel1->rect());
    if (SidesSeen(picture, QRect(bevel.topLeft() * ratio, bevel.size() * ratio)) < 2)
        problems += "Bevel1 not seen; ";
    const QColor input(surfaces["Eingabe"]), result(surfaces["Ausgabe"]);
    const int difference = std::max({std::abs(input.red() - result.red()), std::abs(input.green() - result.green()),
                                     std::abs(input.blue() - result.blue())});
    if (difference < 10)
        problems +=
            "result " + result.name().toStdString() + " not told from input " + input.name().toStdString() + "; ";
    return problems;
}

// The close button's caption readable on the face the style drew, and the close glyph's dark
// parts (its door) standing out from it: some styles draw faces of their own colours, whatever
// the palette says.
std::string ButtonProblems(const QImage &picture, qreal ratio)
{
    std::string problems;
    const TBitBtn *button = Form1->BitBtn1;
    const QRect place = InForm(button, button->rect().adjusted(3, 3, -3, -3));
    const QRect pixels(place.topLeft() * ratio, place.size() * ratio);
    const QRgb face = Fill(picture, pixels);
    // The caption lies right of the glyph: the right half of the face holds text only.
    const int ascent = button->fontMetrics().ascent();
    const QRect caption(place.center().x() + 2, place.center().y() - ascent / 2, place.width() / 2 - 4, ascent);
    if (Ink(picture, QRect(caption.topLeft() * ratio, caption.size() * ratio)) < 4.5)
        problems += "close button's caption faint on " + QColor(face).name().toStdString() + "; ";

    const QImage art = QImage(QStringLiteral(":/controls/glyphs/bbclose.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage shown = button->icon().pixmap(art.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    int dark = 0, visible = 0;
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            if (qAlpha(art.pixel(x, y)) != 255 || Luminance(art.pixel(x, y)) > 0.02)
                continue;
            ++dark;
            visible += ContrastRatio(shown.pixel(x, y), face) >= 3 ? 1 : 0;
        }
    }
    if (dark == 0 || visible != dark)
        problems += "close glyph's door hidden on " + QColor(face).name().toStdString() + "; ";
    return problems;
}

class StylesTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(StylesTest, EveryStyleDrawsEveryControlWholeAndEveryFieldToldApart)
{
    const PaletteCase &paletteCase = GetParam();
    const QStringList styles = QStyleFactory::keys();
    ASSERT_TRUE(styles.contains("Fusion", Qt::CaseInsensitive));
    for (const QString &key : styles) {
        SCOPED_TRACE(key.toStdString());
        QApplication::setStyle(QStyleFactory::create(key));
        const QPalette palette = paletteCase.make(*QApplication::style());
        // Some styles' own palettes are dark.
        const bool dark = Luminance(palette.color(QPalette::Window).rgb()) < 0.2;
        // Windows' own style draws with its visual styles, which Windows turns off under high
        // contrast (the style then draws from the palette, as Windows' classic one does), and
        // the program asks Qt for no dark palette there: it never meets a dark palette.
        if (dark && key.compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0)
            continue;
        OpenWindow window(&palette);
        ASSERT_TRUE(window.shown);
        for (int tab : {0, 1}) {
            SCOPED_TRACE(tab);
            Form1->TabControl1->TabBar()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            const qreal ratio = Form1->devicePixelRatioF();
            const QImage picture = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(OptionProblems(), "");
            EXPECT_EQ(FrameLineProblems(picture, ratio), "");
            EXPECT_EQ(FieldProblems(picture, ratio, dark), "");
            EXPECT_EQ(MenuBarProblems(picture, ratio), "");
            EXPECT_EQ(ButtonProblems(picture, ratio), "");
            const QString folder = qEnvironmentVariable("UMRECHNUNG_STYLE_PICTURES");
            if (!folder.isEmpty() && tab == 1)
                picture.save(QDir(folder).filePath(QStringLiteral("%1-%2-%3x.png")
                                                       .arg(key.toLower(), QString::fromLatin1(paletteCase.name))
                                                       .arg(ratio)));
        }
        // The tab control's surface, on which labels and fields stand, follows the palette.
        const QRect tabs = InForm(Form1->TabControl1, Form1->TabControl1->rect().adjusted(8, 40, -8, -8));
        const QImage picture = Form1->grab().toImage();
        const QRect pixels(tabs.topLeft() * Form1->devicePixelRatioF(), tabs.size() * Form1->devicePixelRatioF());
        EXPECT_EQ(dark, Luminance(Surface(picture, pixels)) < 0.2)
            << "tab control surface " << QColor(Surface(picture, pixels)).name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, StylesTest, testing::ValuesIn(Palettes),
                         [](const testing::TestParamInfo<PaletteCase> &info) { return std::string(info.param.name); });

} // namespace
