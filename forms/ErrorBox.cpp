/*
 * Shows a modal critical message box, its text finished by ErrorBoxText().
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace forms {

QString ErrorBoxText(const QString &message)
{
    // "Failed" gains a full stop, as "d" sorts after it; "Failed!" stays as it is.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, title, ErrorBoxText(message), QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace forms
