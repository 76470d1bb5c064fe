#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace Quarn {

/// Hands out its elements from the smallest up; equal ones come in any order. Unlike `std::priority_queue` it can be
/// emptied without giving up its memory, and moves elements out.
template <class T, class Less = std::less<T>>
class PriorityHeap {
public:
    size_t Count() const { return m_Heap.size(); }
    bool IsEmpty() const { return m_Heap.empty(); }
    void Clear() { m_Heap.clear(); }

    void Push(T element) {
        m_Heap.push_back(std::move(element));
        std::push_heap(m_Heap.begin(), m_Heap.end(), Greater{});
    }

    const T* TryPeek() const { return IsEmpty() ? nullptr : &m_Heap.front(); }

    std::optional<T> TryPop() {
        if (IsEmpty())
            return std::nullopt;
        std::pop_heap(m_Heap.begin(), m_Heap.end(), Greater{});
        std::optional<T> smallest = std::move(m_Heap.back());
        m_Heap.pop_back();
        return smallest;
    }

private:
    struct Greater {
        bool operator()(const T& a, const T& b) const { return Less{}(b, a); }
    };

    std::vector<T> m_Heap;
};

} // namespace Quarn
