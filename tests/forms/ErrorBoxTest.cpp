// The error box's text.
#include "forms/ErrorBox.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(ErrorBox, AddsAFullStopOnlyAfterCharactersSortingAfterIt)
{
    // The last character is compared with '.', which is 0x2E: '/' is 0x2F and gets a full stop,
    // '-' is 0x2D and gets none. An empty message has no last character and stays empty.
    const struct {
        const char *message;
        const char *shown;
    } cases[] = {
        {"Zu wenig Arbeitsspeicher", "Zu wenig Arbeitsspeicher."},
        {"Fehler 42", "Fehler 42."}, // '2' sorts after '.'
        {"Ende.", "Ende."},
        {"Achtung!", "Achtung!"}, // '!' sorts before '.'
        {"(Fehler)", "(Fehler)"},
        {"Pfad /", "Pfad /."}, // '/' directly after '.'
        {"Pfad -", "Pfad -"}, // '-' directly before '.'
        {"Größe", "Größe."},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(forms::ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

} // namespace
