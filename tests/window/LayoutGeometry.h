#pragma once

// Where the layout puts the window and its controls, in logical pixels: the window's corner on
// the screen, its client area below the menu bar, and each control's bounds in its parent (for
// the children of TabControl1, the whole tab control, tab row included).

#include "window/Unit1.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <string>
#include <vector>

inline constexpr QPoint WindowCorner(192, 107);
inline constexpr QSize ClientSize(440, 307);

struct PlacedControl {
    const QWidget *control;
    QRect bounds;
    // A label keeps the corner of its bounds and sizes itself to its caption.
    bool sizesToCaption = false;
};

inline std::vector<PlacedControl> LayoutGeometry(const TForm1 &form)
{
    return {
        {form.TabControl1, {0, 0, 440, 257}},   {form.Label1, {80, 192, 3, 16}, true},
        {form.Label2, {312, 192, 3, 16}, true}, {form.Label3, {216, 184, 11, 24}, true},
        {form.Label4, {24, 168, 67, 13}, true}, {form.Bevel1, {16, 160, 409, 57}},
        {form.RadioGroup1, {16, 32, 185, 105}}, {form.RadioGroup2, {240, 32, 185, 105}},
        {form.Eingabe, {24, 184, 41, 21}},      {form.Ausgabe, {248, 184, 49, 21}},
        {form.CheckBox1, {24, 232, 137, 17}},   {form.BitBtn1, {168, 272, 75, 25}},
    };
}

// Each control's bounds as the layout gives them (for a label, its corner) against where it
// stands; the empty text when all agree.
inline std::string MisplacedControls(const TForm1 &form)
{
    const auto text = [](const QRect &r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
            + std::to_string(r.height());
    };
    std::string misplaced;
    for (const PlacedControl &placed : LayoutGeometry(form)) {
        const QRect actual = placed.control->geometry();
        const bool agrees =
            placed.sizesToCaption ? actual.topLeft() == placed.bounds.topLeft() : actual == placed.bounds;
        if (!agrees)
            misplaced += placed.control->objectName().toStdString() + " at " + text(actual) + " instead of "
                + text(placed.bounds) + "; ";
    }
    return misplaced;
}
