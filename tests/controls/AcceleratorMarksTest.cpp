#include "controls/AcceleratorMarks.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// As Qt shows a caption: a mark stands for the character after it, "&&" for one "&".
TEST(AcceleratorMarks, CaptionAsShownAndReadOut)
{
    const struct {
        const char *caption;
        const char *shown;
    } cases[] = {
        {"&Datei", "Datei"},
        {"S&chließen", "Schließen"},
        {"Maß && Gewicht", "Maß & Gewicht"},
        {"&&", "&"},
        {"&&&Zu", "&Zu"},
        {"&Maß && &Zahl", "Maß & Zahl"},
        {"Ende&", "Ende"},
        {"ohne Marke", "ohne Marke"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(controls::WithoutAcceleratorMarks(QString::fromUtf8(c.caption)).toStdString(), c.shown) << c.caption;
}

} // namespace
