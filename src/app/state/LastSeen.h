#pragma once

#include <optional>
#include <utility>

namespace Quarn {

/// A listener's memory of one part of a record. The store announces a record whether or not it changed, so:
/// `if (m_Dialog.Update(state.activeDialog)) Show(*m_Dialog);`
template <class T>
class LastSeen {
public:
    /// The first value will count as a change.
    LastSeen() = default;
    explicit LastSeen(T initial) : m_Value(std::move(initial)) {}

    /// Remembers the value, and tells whether it differs from the one before.
    bool Update(const T& value) {
        const bool changed = !m_Value || !(*m_Value == value);
        m_Value = value;
        return changed;
    }

    void Forget() { m_Value.reset(); }

    explicit operator bool() const { return m_Value.has_value(); }
    const T& operator*() const { return m_Value.value(); }
    const T* operator->() const { return &m_Value.value(); }

private:
    std::optional<T> m_Value;
};

} // namespace Quarn
