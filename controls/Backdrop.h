#pragma once

class QPainter;
class QRect;
class QWidget;

namespace controls {

// A control that keeps its own drawing beneath its children as pictures. A control on it (a
// field) paints what lies beneath it from its picture and counts as opaque, so that
// repainting it, with every keystroke, repaints it alone and not every control beneath it.
// What the window draws further beneath shows nowhere the picture is opaque; a sibling that
// overlaps the child from beneath is hidden by it.
class Backdrop {
public:
    // Paints into `painter`, a painter on `child`, the picture under `part` of the child (in
    // the child's coordinates). Paints nothing and returns false where the picture is not
    // opaque under the whole child, since what lies further beneath would have to show.
    virtual bool PaintBackdrop(QPainter &painter, const QWidget &child, const QRect &part) = 0;

protected:
    ~Backdrop() = default;
};

} // namespace controls
