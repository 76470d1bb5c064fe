#pragma once

#include "core/Duration.h"
#include "core/Errors.h"
#include "core/Subscription.h"

#include <functional>
#include <memory>

namespace Quarn {

struct CancellationState;

/// Tells work that it should stop. Cheap to copy and safe on any thread; a default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancelled() const;
    void ThrowIfCancelled() const;

    /// Calls back on the cancelling thread, or at once if that has happened. Ending the subscription waits for a
    /// callback that is running on another thread.
    Subscription OnCancel(std::function<void()> callback) const;

    /// Blocks for the duration. Throws `CancelledError` as soon as the token is cancelled.
    void Sleep(Duration duration) const;

private:
    friend class CancellationSource;

    std::shared_ptr<CancellationState> m_State;
};

/// The side that cancels. Copies share one state, and destroying a source cancels nothing.
class CancellationSource {
public:
    CancellationSource();

    /// A source that is also cancelled when either token is.
    explicit CancellationSource(const CancellationToken& parent, const CancellationToken& otherParent = {});

    CancellationToken Token() const;
    bool IsCancelled() const;
    void Cancel() const;
    void CancelAfter(Duration delay) const;

private:
    std::shared_ptr<CancellationState> m_State;
};

} // namespace Quarn
