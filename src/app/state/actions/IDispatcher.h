#pragma once

#include "core/Subscription.h"

#include <functional>
#include <string>
#include <vector>

namespace Quarn {

struct Payload;

/// Sees every action before the store does.
class IMiddleware {
public:
    virtual ~IMiddleware() = default;
    /// It may replace the payload, and drops it by answering false.
    virtual bool Apply(Payload& payload) = 0;
};

class IDispatcher {
public:
    using Callback = std::function<void(const Payload&)>;

    virtual ~IDispatcher() = default;

    virtual bool IsDispatching() const = 0;
    /// Returns the callback's token. Tokens are never used twice.
    virtual std::string Register(Callback callback) = 0;
    virtual void Unregister(const std::string& token) = 0;
    /// Hands the payload to the middleware and then to each callback, in the order they registered. Throws
    /// `DispatchError` during another dispatch; any failure on the way ends the dispatch and reaches the caller.
    virtual void DispatchImplementation(Payload payload) = 0;
    /// From inside a callback: runs these callbacks now, unless they have already had the current payload.
    virtual void WaitFor(const std::vector<std::string>& tokens) = 0;
    virtual Subscription RegisterMiddlewareImplementation(IMiddleware& middleware) = 0;
};

} // namespace Quarn
