/*
 * Compares controls::StandardKey with Qt's own matching for copy, paste and cut over a table of
 * key presses, including keypad and layout group modifiers. Qt's answer serves as the expected
 * value because the bindings differ between platforms, so a fixed table of results would not hold
 * everywhere.
 */
#include "controls/StandardKey.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

// The bindings asked once answer each key as QKeyEvent::matches() does, which asks them anew.
TEST(StandardKey, MatchesAsQtDoes)
{
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
        {"Ctrl+V on another layout group", Qt::Key_V, Qt::ControlModifier | Qt::GroupSwitchModifier},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier},
        {"Shift+Insert on the keypad", Qt::Key_Insert, Qt::ShiftModifier | Qt::KeypadModifier},
        {"Ctrl+Shift+Insert", Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Shift+V", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier},
        {"the copy key", Qt::Key_Copy, Qt::NoModifier},
        {"the paste key", Qt::Key_Paste, Qt::NoModifier},
        {"F16", Qt::Key_F16, Qt::NoModifier},
        {"F18", Qt::Key_F18, Qt::NoModifier},
        {"V alone", Qt::Key_V, Qt::NoModifier},
        {"a digit", Qt::Key_5, Qt::NoModifier},
        {"a digit on the keypad", Qt::Key_5, Qt::KeypadModifier},
        {"Alt+V", Qt::Key_V, Qt::AltModifier},
    };
    // The table has no Ctrl+X, so the rows for Cut serve mainly to show that other keys are turned
    // down.
    for (QKeySequence::StandardKey action : {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut}) {
        // Made once per action and asked for every key, so an answer that depended on an earlier
        // question would show up.
        const controls::StandardKey standard(action);
        for (const auto &k : keys) {
            const QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers);
            EXPECT_EQ(standard.Matches(event), event.matches(action)) << k.name << " for standard key " << action;
        }
    }
}

} // namespace
