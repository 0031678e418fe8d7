/*
 * Fills Qt's table of font substitutes for "MS Sans Serif" with installed families, and gives a
 * widget the first substitute its own family has in that table.
 */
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

bool NameInstalledFamily(QWidget *widget)
{
    const QStringList substitutes = QFont::substitutes(widget->font().family());
    // setFont() below raises another FontChange; a nested call ends here once the new family has
    // no substitutes.
    if (substitutes.isEmpty())
        return false;
    QFont font = widget->font();
    font.setFamily(substitutes.constFirst());
    widget->setFont(font);
    return true;
}

} // namespace desktop
