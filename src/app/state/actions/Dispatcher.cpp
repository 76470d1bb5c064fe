/*
 * Delivers one action at a time, first to the middleware, which may change or drop it, then to the
 * callbacks in order of registration. Each dispatch works on a copy of the callback list, whose
 * entries are shared with the original and carry their progress. That progress lets `WaitFor` run
 * a callback early and the main loop pass over it later.
 */
#include "app/state/actions/Dispatcher.h"

#include "core/ScopeExit.h"

namespace Quarn {

namespace {

constexpr const char* k_TokenPrefix = "id_";

Handle<Dispatcher> s_DefaultDispatcher;

Dispatcher& DefaultDispatcher() {
    if (!s_DefaultDispatcher)
        throw DispatchError("No default dispatcher was registered.");
    return *s_DefaultDispatcher;
}

} // namespace

void Dispatcher::Dispatch(Payload payload) {
    DefaultDispatcher().DispatchImplementation(std::move(payload));
}

void Dispatcher::Dispatch(ActionTypes actionType, ActionData data) {
    Dispatch(Payload::From(actionType, std::move(data)));
}

Subscription Dispatcher::RegisterMiddleware(IMiddleware& middleware) {
    return DefaultDispatcher().RegisterMiddlewareImplementation(middleware);
}

bool Dispatcher::IsBusy() {
    // Without a default dispatcher this is false, although `Dispatch` would throw.
    return s_DefaultDispatcher && s_DefaultDispatcher->IsDispatching();
}

void Dispatcher::RegisterDefaultDispatcher(Dispatcher& dispatcher) {
    s_DefaultDispatcher = dispatcher;
}

std::string Dispatcher::Register(Callback callback) {
    std::string token = k_TokenPrefix + std::to_string(++m_LastId);
    m_Callbacks.push_back(std::make_shared<Registration>(Registration{token, std::move(callback)}));
    return token;
}

void Dispatcher::Unregister(const std::string& token) {
    const auto found = std::ranges::find(m_Callbacks, token, &Registration::token);
    if (found == m_Callbacks.end())
        return;
    // Keeps a dispatch in progress from calling it.
    (*found)->progress = Progress::Handled;
    // A callback may remove itself while it runs: the round still shares ownership of its
    // registration.
    m_Callbacks.erase(found);
}

void Dispatcher::DispatchImplementation(Payload payload) {
    if (IsDispatching())
        throw DispatchError("Cannot dispatch while dispatching");

    // The copy keeps the loops valid while callbacks register or unregister. One added now first
    // sees the next action.
    m_Round = m_Callbacks;
    for (const auto& registration : m_Round)
        registration->progress = Progress::Waiting;
    m_PendingPayload = &payload;
    // Runs on exceptions too; otherwise a failed callback would leave the dispatcher busy and
    // every later action refused.
    const ScopeExit endDispatch([this] {
        m_PendingPayload = nullptr;
        m_Round.clear();
    });

    bool deliver = true;
    // Middleware edits the same payload that `m_PendingPayload` points to, so callbacks receive
    // its changes.
    m_Middlewares.Raise(payload, deliver);
    if (!deliver)
        return;
    for (const auto& registration : m_Round) {
        if (registration->progress == Progress::Waiting)
            Invoke(*registration);
    }
}

void Dispatcher::WaitFor(const std::vector<std::string>& tokens) {
    if (!IsDispatching())
        throw DispatchError("Must be handled when dispatching");

    for (const std::string& token : tokens) {
        const auto found = std::ranges::find(m_Round, token, &Registration::token);
        // A callback registered during this dispatch is not in the round and ends here; one
        // unregistered during it is still found, as handled, and is skipped.
        if (found == m_Round.end())
            throw std::out_of_range("Dispatcher WaitFor: no callback is registered as " + token);
        // If A waits for B and B waits for A, A is still running when B asks for it.
        if ((*found)->progress == Progress::Running)
            throw DispatchError("Dispatcher WaitFor: circular dependency detected while waiting for " + token);
        if ((*found)->progress == Progress::Waiting)
            Invoke(**found);
    }
}

Subscription Dispatcher::RegisterMiddlewareImplementation(IMiddleware& middleware) {
    // Once one middleware has dropped the payload, the later ones are not applied. The middleware
    // is held by reference and must outlive its subscription.
    return m_Middlewares.Subscribe(
        [&middleware](Payload& payload, bool& deliver) { deliver = deliver && middleware.Apply(payload); });
}

void Dispatcher::Invoke(Registration& registration) {
    // Set before the call, so that `WaitFor` can detect a cycle. After an exception it stays until
    // the next dispatch resets it.
    registration.progress = Progress::Running;
    registration.callback(*m_PendingPayload);
    registration.progress = Progress::Handled;
}

} // namespace Quarn
