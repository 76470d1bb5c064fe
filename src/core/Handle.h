#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace Quarn {

/// Something was used that is not there, or not there any more.
class MissingObjectError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Base of whatever a `Handle` can point to.
class Trackable {
public:
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

protected:
    Trackable() = default;
    ~Trackable() { ExpireHandles(); }

    /// Makes every handle, present and future, read as none ahead of the destructor.
    void ExpireHandles() {
        static const auto s_Expired = std::make_shared<bool>(false);
        if (m_Alive && *m_Alive)
            *m_Alive = false;
        else
            m_Alive = s_Expired;
    }

private:
    template <class>
    friend class Handle;

    const std::shared_ptr<bool>& AliveFlag() const {
        if (!m_Alive)
            m_Alive = std::make_shared<bool>(true);
        return m_Alive;
    }

    mutable std::shared_ptr<bool> m_Alive;
};

/// A weak reference that reads as none once its target is destroyed. `T` need only be complete where a handle is
/// made from an object. Any thread may copy one; only the target's thread may make or read one.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : m_Target(target) {
        if (target)
            m_Alive = static_cast<const Trackable*>(target)->AliveFlag();
    }
    Handle(T& target) : Handle(&target) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Handle(const Handle<U>& other)
        : m_Target(other.Get()), m_Alive(other.m_Alive) {}

    T* Get() const { return m_Alive && *m_Alive ? m_Target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    /// Throws `MissingObjectError` when the handle reads as none.
    T& operator*() const {
        if (T* target = Get())
            return *target;
        throw MissingObjectError("An object was used that is not set or has been destroyed");
    }
    T* operator->() const { return &**this; }

    void Reset() { *this = {}; }

    /// Handles whose targets are gone equal each other and none.
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Handle;

    T* m_Target = nullptr;
    std::shared_ptr<const bool> m_Alive;
};

} // namespace Quarn
