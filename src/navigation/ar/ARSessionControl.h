#pragma once

#include "app/state/interfaces/NavigationInterfaces.h"
#include "engine/scene/Component.h"

namespace Quarn {

class ARSession;
struct StoreHooks;

/// What the store does with the AR session: pausing it at start-up, switching it on with a project, and showing
/// the detected surfaces that a placement rule accepts.
class ARSessionControl final : public Component, public IARSessionControl, public IPlacementRuleTemplates {
public:
    /// @param sessionObject the object that holds the session, switched on and off with it
    ARSessionControl(ARSession& session, SceneObject& sessionObject, StoreHooks& hooks);

    bool IsReady() const override;
    void Suspend() override;
    void SetSessionActive(bool isActive) override;
    SceneObject& Instantiate(PlacementRule rule, SceneObject& parent) override;

private:
    ARSession& m_Session;
    Handle<SceneObject> m_SessionObject;
    Subscriptions m_Hooks;
};

/// The surfaces that a placement rule accepts, kept in step with the session: each has a mesh that shows while the
/// placement ray is on it, a collider for the ray, and a placement target. Floor and table rules take the surfaces
/// that face up, the wall rule the upright ones.
class PlacementRuleSurfaces final : public Component {
public:
    PlacementRuleSurfaces(ARSession& session, PlacementRule rule);
    ~PlacementRuleSurfaces() override;

    size_t Count() const;

private:
    void OnStart() override;
    bool Accepts(const struct ARPlane& plane) const;
    void Add(const ARPlane& plane);
    void Remove(uint64_t id);

    ARSession& m_Session;
    PlacementRule m_Rule;
    bool m_Started = false;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
