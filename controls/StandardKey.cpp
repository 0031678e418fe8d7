/*
 * Looks up an action's key bindings once, at construction, and compares each key press against
 * that list.
 */
#include "StandardKey.h"

#include <QKeyEvent>

namespace controls {

StandardKey::StandardKey(QKeySequence::StandardKey key)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    for (const QKeySequence &binding : bindings) {
        if (binding.count() == 1)
            m_keys.append(binding[0]);
    }
}

bool StandardKey::Matches(const QKeyEvent &event) const
{
    // Key and modifiers are joined into one number, the form fromCombined() takes.
    const int pressed = (event.modifiers() | event.key()) & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return m_keys.contains(QKeyCombination::fromCombined(pressed));
}

} // namespace controls
