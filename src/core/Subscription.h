#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Quarn {

/// Keeps a registration alive, and ends it when it dies. It may outlive whatever it came from.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : m_End(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : m_End(std::exchange(other.m_End, nullptr)) {}
    ~Subscription() { Reset(); }

    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_End = std::exchange(other.m_End, nullptr);
        }
        return *this;
    }

    void Reset() {
        if (const auto end = std::exchange(m_End, nullptr))
            end();
    }

    explicit operator bool() const { return static_cast<bool>(m_End); }

private:
    std::function<void()> m_End;
};

/// Subscriptions that end together: `m_Subscriptions += event.Subscribe(...)`.
class Subscriptions {
public:
    void operator+=(Subscription subscription) { m_Items.push_back(std::move(subscription)); }
    void Clear() { std::exchange(m_Items, {}); }
    bool IsEmpty() const { return m_Items.empty(); }
    std::size_t Count() const { return m_Items.size(); }

private:
    std::vector<Subscription> m_Items;
};

} // namespace Quarn
