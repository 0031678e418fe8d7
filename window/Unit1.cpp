#include "Unit1.h"

#include "UnitLists.h"

#include "accessibility/Accessibility.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"
#include "desktop/Desktop.h"

#include <QEvent>
#include <QStringBuilder>

#include <iterator>
#include <span>

TForm1 *Form1 = nullptr;

namespace {

const QString InvalidNumber = QString::fromUtf8(unitlists::InvalidNumber);

conversion::NumberFormat SystemNumberFormat()
{
    return conversion::NumberFormat(desktop::DecimalSeparatorSetting());
}

// The units of a tab's category, none for a tab without one. Both groups hold the selected
// tab's, in the table's order, so an entry's unit is found there by its position.
std::span<const unitlists::UnitEntry> UnitsOfTab(int tab)
{
    if (tab < 0 || tab >= int(std::size(unitlists::Categories)))
        return {};
    return unitlists::Categories[tab].Units;
}

} // namespace

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    SetNumberFormat(SystemNumberFormat());
    // One tab per category of the unit lists, so that tab and list cannot part.
    QStringList tabs;
    for (const unitlists::Category &category : unitlists::Categories)
        tabs.append(QString::fromUtf8(category.Tab));
    TabControl1->setTabs(tabs);
    // Ausgabe is no tab stop; Ctrl+C with nothing selected copies the result from anywhere.
    setDefaultCopyControl(Ausgabe);
    Loaded();
}

void TForm1::changeEvent(QEvent *event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        controls::Guarded([this] { SetNumberFormat(SystemNumberFormat()); });
}

void TForm1::SetNumberFormat(const conversion::NumberFormat &format)
{
    LocaleFormat = format;
    Eingabe->setKeypadDecimal(QString::fromStdString(format.DecimalSeparator()));
}

void TForm1::FormCreate(QObject *)
{
    // Filling the lists computes the first result, through the groups' selections.
    FillUnitLists();
}

void TForm1::TabControl1Change(QObject *)
{
    FillUnitLists();
}

void TForm1::EingabeChange(QObject *)
{
    UpdateResult();
}

void TForm1::CheckBox1Click(QObject *)
{
    const bool show = CheckBox1->Checked();
    RadioGroup1->setShowHint(show);
    RadioGroup2->setShowHint(show);
    Eingabe->setShowHint(show);
    Ausgabe->setShowHint(show);
}

void TForm1::Beenden1Click(QObject *)
{
    Close();
}

void TForm1::FillUnitLists()
{
    // Each group takes its new entries in one change, which leaves it without a selection.
    TStrings &from = *RadioGroup1->Items();
    from.BeginUpdate();
    from.Clear();
    for (const unitlists::UnitEntry &entry : UnitsOfTab(TabControl1->TabIndex()))
        from.Add(QString::fromUtf8(entry.Text));
    from.EndUpdate();
    TStrings &to = *RadioGroup2->Items();
    to.BeginUpdate();
    to.Clear();
    to.AddStrings(from);
    to.EndUpdate();
    // Each selection recomputes through EingabeChange; the first finds no unit to convert to
    // yet and changes nothing.
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setItemIndex(0);
}

void TForm1::UpdateResult()
{
    const int from = RadioGroup1->ItemIndex();
    const int to = RadioGroup2->ItemIndex();
    const std::span<const unitlists::UnitEntry> units = UnitsOfTab(TabControl1->TabIndex());
    if (from < 0 || to < 0 || from >= int(units.size()) || to >= int(units.size()))
        return;
    const conversion::NumberFormat &format = LocaleFormat;
    QString spoken;
    try {
        const double value = conversion::ReadNumber(Eingabe->text().toStdString(), format);
        Label1->setCaption(RadioGroup1->Items()->Strings(from));
        Label2->setCaption(RadioGroup2->Items()->Strings(to));
        const double result = conversion::ConvertValue(value, units[from].Unit, units[to].Unit);
        const QString text = QString::fromStdString(conversion::FormatNumber(result, format));
        Ausgabe->setText(text);
        spoken = text % QLatin1Char(' ') % Label2->Caption();
    } catch (...) {
        // Whatever went wrong, the user sees the same text; the captions set before the
        // failure stay.
        Ausgabe->setText(InvalidNumber);
        spoken = InvalidNumber;
    }
    TellResult(spoken);
}

void TForm1::TellResult(const QString &spoken)
{
    // A screen reader hears each new result once, with its unit: in the input as its
    // description, which it reads on arriving there and speaks as it changes under the
    // typing; on any other control of the window as an announcement.
    if (spoken == Eingabe->accessibleDescription())
        return;
    Eingabe->setAccessibleDescription(spoken);
    accessibility::Announce(this, spoken);
}
