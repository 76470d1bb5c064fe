#pragma once

#include "core/Subscription.h"

#include <any>
#include <functional>
#include <string>
#include <typeindex>

namespace Quarn {

/// A control's value seen from outside, whatever its type.
class IPropertyValue {
public:
    virtual ~IPropertyValue() = default;
    virtual std::type_index type() const = 0;
    virtual std::any objectValue() const = 0;
    /// Throws `std::bad_any_cast` for a value of another type, and then changes nothing.
    virtual void SetObjectValue(const std::any& value) = 0;
    /// The callback runs after every change made by the user, for as long as the token lives.
    [[nodiscard]] virtual Subscription AddListener(std::function<void()> callback) = 0;
};

template <class T>
class IPropertyValueOf : public IPropertyValue {
public:
    virtual T value() const = 0;
    std::type_index type() const override { return typeid(T); }
    std::any objectValue() const override { return value(); }
};

class IPropertyLabel {
public:
    virtual ~IPropertyLabel() = default;
    virtual std::string label() const = 0;
    virtual void SetLabel(std::string label) = 0;
};

} // namespace Quarn
