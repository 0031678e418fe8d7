#pragma once

#include <QObject>

namespace look {

// Qt gives a widget the palette a platform theme registers for its exact class name, else one
// registered for some class it inherits, whichever it meets first. Our controls derive from
// Qt's and would so get, say, QAbstractButton's palette instead of QCheckBox's (under the gtk3
// theme a check box whose text greys out while the window is inactive). This registers for
// each of our control classes the palette its Qt class gets, and again whenever the
// application's palette or theme changes. Lives as long as its parent.
class ClassPalettes : public QObject {
public:
    explicit ClassPalettes(QObject *parent);

    // Registers the palettes now.
    static void Apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace look
