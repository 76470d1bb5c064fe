#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Quarn {

/// A list that records share instead of copying. It never changes: an edit is a new list. Two lists are equal only
/// when they are the same one, so a listener sees at no cost whether the store has replaced it.
///
/// A default list is missing, which reads as empty.
template <class T>
class SharedList {
public:
    using value_type = T;

    SharedList() = default;
    SharedList(std::vector<T> items) : m_Items(std::make_shared<const std::vector<T>>(std::move(items))) {}
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

    static SharedList Empty() { return std::vector<T>(); }

    bool IsMissing() const { return !m_Items; }
    /// A copy to edit, sort or filter.
    std::vector<T> ToVector() const { return m_Items ? *m_Items : std::vector<T>(); }

    const T* begin() const { return m_Items ? m_Items->data() : nullptr; }
    const T* end() const { return begin() + size(); }
    std::size_t size() const { return m_Items ? m_Items->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t index) const { return (*m_Items)[index]; }

    bool operator==(const SharedList& other) const { return m_Items == other.m_Items; }

private:
    std::shared_ptr<const std::vector<T>> m_Items;
};

namespace EnumerableExtension {

/// Compares element by element; a missing list equals an empty one.
template <class First, class Second>
bool SafeSequenceEquals(const First& first, const Second& second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end());
}

} // namespace EnumerableExtension

} // namespace Quarn
