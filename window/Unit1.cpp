#include "Unit1.h"

#include "accessibility/Accessibility.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"

#include <QEvent>
#include <QLocale>

#include <algorithm>
#include <span>

TForm1 *Form1 = nullptr;

namespace {

struct UnitEntry {
    const char *Text;
    conversion::UnitTypeId Unit;
};

using namespace conversion::Units;

constexpr UnitEntry Temperaturen[] = {
    {"Grad Celsius", Celsius},
    {"Grad Fahrenheit", Fahrenheit},
    {"Grad Kelvin", Kelvin},
    {"Grad Réaumur", Reaumur},
};
constexpr UnitEntry Laengen1[] = {
    {"Millimeter", Millimeter}, {"Zentimeter", Zentimeter}, {"Zoll", Zoll}, {"Fuß", Fuss}, {"Yard", Yard},
    {"Meter", Meter},
};
constexpr UnitEntry Laengen2[] = {
    {"Kilometer", Kilometer},
    {"Engl. Meilen", Meile},
    {"Nautische Meilen", Seemeile},
};
constexpr UnitEntry Gewichte[] = {
    {"Kilogramm", Kilogramm},
    {"Unzen", Unze},
    {"engl. Pfund", Pfund},
};

// One category per tab, in tab order.
constexpr std::span<const UnitEntry> Categories[] = {Temperaturen, Laengen1, Laengen2, Gewichte};

constexpr std::size_t LargestCategory()
{
    std::size_t largest = 0;
    for (std::span<const UnitEntry> category : Categories)
        largest = std::max(largest, category.size());
    return largest;
}

const QString InvalidNumber = QStringLiteral("Zahl ungültig");

conversion::NumberFormat SystemNumberFormat()
{
    return conversion::NumberFormat(QLocale::system().decimalPoint().toStdString());
}

} // namespace

TForm1::TForm1(QWidget *parent) : TForm(parent), LocaleFormat(SystemNumberFormat())
{
    static_assert(LargestCategory() <= std::tuple_size_v<decltype(UnitTypes)>);
    setupUi(this);
    // Ausgabe is no tab stop; Ctrl+C with nothing selected copies the result from anywhere.
    setDefaultCopyControl(Ausgabe);
    Loaded();
}

void TForm1::changeEvent(QEvent *event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        controls::Guarded([this] { LocaleFormat = SystemNumberFormat(); });
}

void TForm1::FormCreate(QObject *)
{
    FillUnitLists();
    UpdateResult();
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
    RadioGroup1->Items()->Clear();
    const int tab = TabControl1->TabIndex();
    if (tab >= 0 && tab < int(std::size(Categories))) {
        std::size_t position = 0;
        for (const UnitEntry &entry : Categories[tab]) {
            RadioGroup1->Items()->Add(QString::fromUtf8(entry.Text));
            UnitTypes[position++] = entry.Unit;
        }
    }
    RadioGroup2->Items()->Clear();
    for (int i = 0; i < RadioGroup1->Items()->Count(); ++i)
        RadioGroup2->Items()->Add(RadioGroup1->Items()->Strings(i));
    // Each selection recomputes through EingabeChange; the first finds no unit to convert to
    // yet and changes nothing.
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setItemIndex(0);
}

void TForm1::UpdateResult()
{
    const int from = RadioGroup1->ItemIndex();
    const int to = RadioGroup2->ItemIndex();
    if (from < 0 || to < 0)
        return;
    const conversion::NumberFormat &format = LocaleFormat;
    QString spoken;
    try {
        const double value = conversion::ReadNumber(Eingabe->text().toStdString(), format);
        Label1->setCaption(RadioGroup1->Items()->Strings(from));
        Label2->setCaption(RadioGroup2->Items()->Strings(to));
        const double result = conversion::ConvertValue(value, UnitTypes[from], UnitTypes[to]);
        const QString text = QString::fromStdString(conversion::FormatNumber(result, format));
        Ausgabe->setText(text);
        spoken = text + QLatin1Char(' ') + Label2->Caption();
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
