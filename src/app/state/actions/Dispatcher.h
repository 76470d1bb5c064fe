#pragma once

#include "app/state/actions/IDispatcher.h"
#include "app/state/actions/Payload.h"
#include "core/Event.h"
#include "core/Handle.h"

namespace Quarn {

/// The dispatcher was used at a moment when it cannot be.
class DispatchError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The one way to change shared state: `Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::Filters)`.
///
/// Actions are applied one at a time, on the main thread. Listeners of the store run inside the action, so they must
/// not dispatch; `Scene::Defer` is their way out.
class Dispatcher final : public IDispatcher, public Trackable {
public:
    /// These go to the default dispatcher, and throw `DispatchError` when there is none.
    static void Dispatch(Payload payload);
    static void Dispatch(ActionTypes actionType, ActionData data = {});
    static Subscription RegisterMiddleware(IMiddleware& middleware);

    /// Whether `Dispatch` would be refused because an action is being applied.
    static bool IsBusy();
    /// It stays the default until it is replaced or destroyed.
    static void RegisterDefaultDispatcher(Dispatcher& dispatcher);

    bool IsDispatching() const override { return m_PendingPayload != nullptr; }
    std::string Register(Callback callback) override;
    void Unregister(const std::string& token) override;
    void DispatchImplementation(Payload payload) override;
    void WaitFor(const std::vector<std::string>& tokens) override;
    Subscription RegisterMiddlewareImplementation(IMiddleware& middleware) override;

private:
    enum class Progress { Waiting, Running, Handled };

    struct Registration {
        std::string token;
        Callback callback;
        Progress progress = Progress::Waiting;
    };
    using Registrations = std::vector<std::shared_ptr<Registration>>;

    void Invoke(Registration& registration);

    Registrations m_Callbacks;
    /// Those that were registered when the current dispatch began.
    Registrations m_Round;
    /// With the payload, and whether it is still to be delivered.
    Event<Payload&, bool&> m_Middlewares;
    int m_LastId = 0;
    const Payload* m_PendingPayload = nullptr;
};

} // namespace Quarn
