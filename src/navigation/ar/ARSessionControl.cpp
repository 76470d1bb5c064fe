/*
 * Connects the store to the AR session and lays pickable surfaces over the planes that the session
 * detects. ARSessionControl attaches itself to two store hooks, through which the session can be
 * suspended, its object switched, or a placement rule requested. Instantiate answers such a
 * request with a child object that carries PlacementRuleSurfaces. That component takes in the
 * session's present planes in OnStart and then follows the add, change and remove events, finding
 * a plane's object again by the name made from its id.
 */
#include "navigation/ar/ARSessionControl.h"

#include "app/state/interfaces/StoreHooks.h"
#include "engine/ar/ARSession.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneObject.h"
#include "navigation/ar/PlacementTarget.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Quarn {
namespace {

std::string NameOf(uint64_t id) {
    return "Plane " + std::to_string(id);
}

} // namespace

ARSessionControl::ARSessionControl(ARSession& session, SceneObject& sessionObject, StoreHooks& hooks)
    : m_Session(session), m_SessionObject(&sessionObject) {
    m_Hooks += hooks.arSession.Attach(*this);
    m_Hooks += hooks.placementRules.Attach(*this);
}

bool ARSessionControl::IsReady() const {
    return m_Session.IsReady();
}

// Switches off both kinds of detection as well as pausing. SetSessionActive does not undo this; it
// switches the session's object and nothing else.
void ARSessionControl::Suspend() {
    m_Session.SetPlaneDetection(false);
    m_Session.SetPointDetection(false);
    m_Session.Pause();
}

void ARSessionControl::SetSessionActive(bool isActive) {
    if (m_SessionObject)
        m_SessionObject->SetActive(isActive);
}

SceneObject& ARSessionControl::Instantiate(PlacementRule rule, SceneObject& parent) {
    SceneObject& object = parent.CreateChild("Placement Rule");
    object.Add<PlacementRuleSurfaces>(m_Session, rule);
    return object;
}

PlacementRuleSurfaces::PlacementRuleSurfaces(ARSession& session, PlacementRule rule)
    : m_Session(session), m_Rule(rule) {
    m_Subscriptions += session.planeAdded.Subscribe([this](const ARPlane& plane) { Add(plane); });
    // A change is a removal and a fresh build, so a plane that no longer fits the rule loses its
    // surface, and one that now fits gains it.
    m_Subscriptions += session.planeChanged.Subscribe([this](const ARPlane& plane) {
        Remove(plane.id);
        Add(plane);
    });
    m_Subscriptions += session.planeRemoved.Subscribe([this](uint64_t id) { Remove(id); });
}

PlacementRuleSurfaces::~PlacementRuleSurfaces() = default;

void PlacementRuleSurfaces::OnStart() {
    // The store puts the object in its place after making it, so the surfaces wait until then.
    m_Started = true;
    for (const ARPlane& plane : m_Session.Planes())
        Add(plane);
}

size_t PlacementRuleSurfaces::Count() const {
    // An accepted plane adds one direct child; the "Surface" object sits a level deeper and is not
    // counted.
    return static_cast<size_t>(Owner().ChildCount());
}

bool PlacementRuleSurfaces::Accepts(const ARPlane& plane) const {
    switch (m_Rule) {
    case PlacementRule::FloorPlacementRule:
    case PlacementRule::TableTopPlacementRule:
        return plane.alignment == PlaneAlignment::HorizontalUp;
    case PlacementRule::WallPlacementRule:
        return plane.alignment == PlaneAlignment::Vertical;
    case PlacementRule::None:
        return false;
    }
    return false;
}

void PlacementRuleSurfaces::Add(const ARPlane& plane) {
    // Planes reported before OnStart can be dropped here because OnStart goes through the
    // session's list. Fewer than three corners enclose no area, and the test also keeps front()
    // below away from an empty boundary.
    if (!m_Started || !Accepts(plane) || plane.boundary.size() < 3)
        return;
    // The plane's object faces along the normal; the surface below it lies in the plane, its up along the normal.
    SceneObject& holder = Owner().CreateChild(NameOf(plane.id));
    // The surface covers the boundary's bounding rectangle, not its exact outline. Corners
    // reaching from (-1, 0) to (3, 2) give the center (1, 1) and the size (4, 2).
    Vec2 min = plane.boundary.front();
    Vec2 max = min;
    for (const Vec2& corner : plane.boundary) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    const Vec2 center = (min + max) * 0.5f;
    const Vec2 size = max - min;
    const Quat upToForward = glm::angleAxis(glm::radians(90.0f), k_Right);
    // The boundary's y runs along the plane's local z, hence center.y in the third place. The
    // inverse turn points the holder's z axis along the plane's normal.
    holder.SetPose(plane.pose.position + plane.pose.rotation * Vec3(center.x, 0, center.y),
                   plane.pose.rotation * glm::inverse(upToForward));
    // A thin slab whose top is the plane, so that the ray meets the plane where it lies.
    constexpr float k_Thickness = 0.002f;
    SceneObject& surface = holder.CreateChild("Surface");
    surface.SetLocalPosition({0, 0, -k_Thickness / 2});
    // Cancels the holder's turn, so the slab's thin y axis lies along the normal again.
    surface.SetLocalRotation(upToForward);
    const Vec3 parentScale = holder.WorldScale();
    // The division takes out the inherited scale: a width of 4 under a parent scale of 2 becomes a
    // local 2.
    surface.SetLocalScale(Vec3(size.x, k_Thickness, size.y) / parentScale);
    MaterialPtr material = Material::Create("Unlit/Transparent");
    material->SetColor("_Color", {0.25f, 0.55f, 1, 0.35f});
    MeshVisual& visual = surface.Add<MeshVisual>(Primitives::Cube(), std::move(material));
    surface.Add<Collider>(BoxShape{});
    surface.Add<PlacementTarget>(visual);
}

void PlacementRuleSurfaces::Remove(uint64_t id) {
    if (SceneObject* surface = Owner().FindDescendant(NameOf(id)))
        surface->DestroyNow();
}

} // namespace Quarn
