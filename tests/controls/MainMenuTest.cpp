/*
 * Builds a menu from nothing but the parents given to its items, then checks the Qt actions that
 * result and that triggering one calls the item's OnClick with the item as sender.
 */
#include "controls/TMainMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {

TEST(MainMenu, ItemsBuildTheMenuAndRaiseOnClick)
{
    QMainWindow window;
    auto *bar = new TMainMenu(&window);
    auto *file = new TMenuItem(bar);
    file->setCaption(QStringLiteral("&Datei"));
    auto *quit = new TMenuItem(file);
    quit->setCaption(QStringLiteral("&Beenden"));
    window.setMenuBar(bar);

    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&Datei"));
    // Nothing asked for a submenu: file has one because quit was created with it as parent.
    ASSERT_NE(file->Menu(), nullptr);
    ASSERT_EQ(file->Menu()->actions().size(), 1);
    EXPECT_EQ(file->Menu()->actions()[0]->text(), QStringLiteral("&Beenden"));
    EXPECT_TRUE(file->Menu()->actions()[0]->shortcut().isEmpty());

    int clicks = 0;
    quit->SetOnClick([&](QObject *sender) {
        EXPECT_EQ(sender, quit);
        ++clicks;
    });
    quit->Action()->trigger();
    EXPECT_EQ(clicks, 1);
}

} // namespace
