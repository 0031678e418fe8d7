// The floor for the start-up benchmark: a bare Qt Widgets program with the converter's
// controls at the converter's places (menu, tab strip, two option groups, two edits,
// labels in the layout's three text heights, frame, check box, button with glyph,
// application icon) and no logic at all, in the default font family. Whatever the
// converter needs beyond this is its own cost.
#include "window/UnitLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Works on a copy of the widget's font, so the family and style stay and only the size changes;
// `pixels` must be above zero. Children without a size of their own inherit it.
void PixelHeight(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

// Both groups list the units of the first category, which must have at least one. The parent owns
// the group, and the group its buttons, which exclude one another only within their own group.
QGroupBox *Group(QWidget *parent, const char *name, const QString &title, int x)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setGeometry(x, 32, 185, 105);
    auto *column = new QVBoxLayout(group);
    for (const unitlists::UnitEntry &entry : unitlists::Categories[0].Units)
        column->addWidget(new QRadioButton(QString::fromUtf8(entry.Text), group));
    // The column holds nothing but radio buttons, so the cast holds; with no units itemAt(0) would
    // be null.
    static_cast<QRadioButton *>(column->itemAt(0)->widget())->setChecked(true);
    return group;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Umrechnung"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/floor/icon32.png"));
    icon.addFile(QStringLiteral(":/floor/icon64.png"));
    QApplication::setWindowIcon(icon);

    QMainWindow window;
    window.setObjectName("Form1");
    window.setWindowTitle(QStringLiteral("Form1"));
    // Every control in the window takes these 11 pixels, except the labels given 13 or 19 below.
    PixelHeight(&window, 11);
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("&Beenden"), &window, &QWidget::close);

    auto *client = new QWidget(&window);
    // The tab page covers the upper 257 of the 307 pixels; the remaining 50 hold the button, at
    // 272 to 297.
    client->setFixedSize(440, 307);
    window.setCentralWidget(client);

    auto *tabs = new QWidget(client);
    tabs->setGeometry(0, 0, 440, 257);
    auto *bar = new QTabBar(tabs);
    for (const unitlists::Category &category : unitlists::Categories)
        bar->addTab(QString::fromUtf8(category.Tab));
    bar->move(0, 0);

    Group(tabs, "RadioGroup1", QStringLiteral("von"), 16);
    Group(tabs, "RadioGroup2", QStringLiteral("nach"), 240);

    // Siblings stack in order of creation, so the frame must come before the labels and edits that
    // lie on it. Its right edge, 16 + 409 = 425, meets that of the second group, 240 + 185.
    auto *bevel = new QFrame(tabs);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(16, 160, 409, 57);
    auto *caption = new QLabel(QStringLiteral("Ausgangswert"), tabs);
    caption->move(24, 168);
    auto *input = new QLineEdit(QStringLiteral("1"), tabs);
    input->setGeometry(24, 184, 41, 21);
    input->setToolTip(QStringLiteral("Geben Sie hier den unzuwandelnden Wert ein"));
    // Both groups start with their first unit checked, so one text serves both sides and 1 = 1
    // holds.
    const QString firstUnit = QString::fromUtf8(unitlists::Categories[0].Units[0].Text);
    auto *inputUnit = new QLabel(firstUnit, tabs);
    inputUnit->move(88, 192);
    PixelHeight(inputUnit, 13);
    auto *equals = new QLabel(QStringLiteral("="), tabs);
    equals->move(216, 184);
    PixelHeight(equals, 19);
    auto *output = new QLineEdit(QStringLiteral("1"), tabs);
    output->setGeometry(248, 184, 49, 21);
    output->setReadOnly(true);
    // The Tab key passes over the result, but a click still allows selecting and copying it.
    output->setFocusPolicy(Qt::ClickFocus);
    output->setToolTip(QStringLiteral("Das Ergebnis der Umwandlung"));
    auto *outputUnit = new QLabel(firstUnit, tabs);
    outputUnit->move(312, 192);
    PixelHeight(outputUnit, 13);
    auto *hints = new QCheckBox(QStringLiteral("Kurzhinweise anzeigen"), tabs);
    hints->setGeometry(24, 232, 137, 17);
    hints->setChecked(true);

    QIcon glyph;
    glyph.addFile(QStringLiteral(":/floor/close.png"), QSize(18, 18));
    glyph.addFile(QStringLiteral(":/floor/close@2x.png"), QSize(36, 36));
    // A child of the client area, since the tab page ends above it and would clip it.
    auto *close = new QPushButton(glyph, QString::fromUtf8("S&chließen"), client);
    close->setGeometry(168, 272, 75, 25);
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);

    // The hint counts the menu bar and the fixed client area, so both must be in place by now.
    window.setFixedSize(window.sizeHint());
    window.move(192, 107);
    window.show();
    // Closing the window, the last one open, ends the loop. The window is then destroyed before
    // the application, as widgets require.
    return app.exec();
}
