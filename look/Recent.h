#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace look {

// The last few answers of a rule that the style asks again and again, for every primitive it
// draws or every keystroke in a field, of a few colours, palettes, fonts or button faces.
template <class Key, class Value, std::size_t Size>
class Recent {
public:
    template <class Compute>
    const Value &Get(const Key &key, Compute compute)
    {
        for (const auto &entry : m_entries) {
            if (entry && entry->first == key)
                return entry->second;
        }
        auto &entry = m_entries[m_next];
        m_next = (m_next + 1) % Size;
        entry.emplace(key, compute());
        return entry->second;
    }

private:
    std::array<std::optional<std::pair<Key, Value>>, Size> m_entries;
    std::size_t m_next = 0;
};

} // namespace look
