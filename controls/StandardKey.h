#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>

class QKeyEvent;

namespace controls {

// The keys the platform binds to a standard action (copy, paste, ...), asked of it once:
// QKeyEvent::matches() asks for the whole table anew on every key, which cost each keystroke
// in a field about as much as the conversion itself. The bindings stay for the run.
class StandardKey {
public:
    explicit StandardKey(QKeySequence::StandardKey key);

    // As QKeyEvent::matches(): whether the key pressed is bound to the action, the keypad's
    // and the group switch's modifiers aside.
    bool Matches(const QKeyEvent &event) const;

private:
    // The bindings of a single key, the only ones a key event can match.
    QList<QKeyCombination> m_keys;
};

} // namespace controls
