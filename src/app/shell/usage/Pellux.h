#pragma once

#include "app/state/actions/IDispatcher.h"
#include "app/state/records/UISessionStateData.h"
#include "engine/scene/Component.h"
#include "platform/Platform.h"

#include <nlohmann/json_fwd.hpp>

namespace Quarn {

/// Reports three usage events to the configured analytics endpoint: the viewer was loaded by a signed-in user, a
/// project was opened, and sync was switched. It only watches the actions: it never stops or changes one. Without a
/// well-formed absolute endpoint it stays silent.
class Pellux final : public Component, public IMiddleware {
public:
    Pellux(Platform platform, std::string url, std::string componentName);

    bool Apply(Payload& payload) override;
    bool IsActive() const { return static_cast<bool>(m_Middleware); }

private:
    void OnStart() override;
    void OnSessionChanged(const UISessionStateData& session);
    nlohmann::ordered_json Params() const;
    void Send(const std::string& eventName, nlohmann::ordered_json params, const std::string& userId);
    Routine Post(std::string body);

    Platform m_Platform;
    std::string m_Url;
    std::string m_ComponentName;
    std::string m_UserId;
    Subscription m_Session;
    Subscription m_Middleware;
};

} // namespace Quarn
