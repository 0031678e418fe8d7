#include "WindowsFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

namespace desktop {

void SubstituteWindowsFonts()
{
    const QStringList candidates = {"Liberation Sans", "Arimo", "Nimbus Sans", "FreeSans", "DejaVu Sans"};
    const QStringList installed = QFontDatabase::families();
    QStringList present;
    for (const QString &family : candidates) {
        if (installed.contains(family, Qt::CaseInsensitive))
            present.append(family);
    }
    if (!present.isEmpty())
        QFont::insertSubstitutions("MS Sans Serif", present);
}

void NameInstalledFamily(QWidget *widget)
{
    const QStringList substitutes = QFont::substitutes(widget->font().family());
    if (substitutes.isEmpty())
        return;
    QFont font = widget->font();
    font.setFamilies(substitutes);
    widget->setFont(font);
}

} // namespace desktop
