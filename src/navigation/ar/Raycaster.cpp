/*
 * Looks for a place for the model and puts it there. While activeScanning is on, each update casts
 * a ray, takes the nearest hit that counts, moves the cursor to it, passes the hover on and
 * reports a change of validity to the store a frame later. PlaceObject then uses the cursor's
 * position, even after the cursor is hidden. In view-based mode the model is turned and shifted to
 * match a remembered view; Reset leaves that mode, so SetViewBaseARMode has to come after it.
 */
#include "navigation/ar/Raycaster.h"

#include "app/shell/input/OrphanUIController.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "navigation/ar/PlacementTarget.h"

#include <fmt/format.h>

namespace Quarn {
namespace {

constexpr size_t k_MaxHits = 10;

StoreServices Services() {
    return UIStateManager::current().Services();
}

} // namespace

Raycaster::Raycaster(Camera& camera, SceneObject& cursor, Settings settings)
    : m_Camera(&camera), m_Cursor(&cursor), m_Settings(settings) {
    cursor.SetActive(false);
    m_Subscriptions += UIStateManager::arStateChanged.Subscribe([this](const UIARStateData& ar) { m_AR = ar; });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { m_Project = project; });
    // Only presses that reach no control count; the frame's update takes them.
    // The right button looks around the simulated room; only the primary pointer taps.
    m_Subscriptions += OrphanUIController::onPointerDown.Subscribe([this](const PointerEvent& event) {
        if (event.button == MouseButton::Left)
            m_Tapped = true;
    });
    m_Subscriptions += UIStateManager::debugStateChanged.Subscribe(
        [this](const UIDebugStateData& debug) { m_ARAxisTracking = debug.debugOptionsData.ARAxisTrackingEnabled; });
}

Raycaster::~Raycaster() = default;

// Leaves activeScanning as it is; the steps of the flow switch that themselves.
void Raycaster::Reset() {
    DisableCursor();
    // A surface that was under the ray must not stay lit once the ray has stopped looking.
    if (PlacementTarget* last = m_LastTarget.Get())
        last->HoverEnd();
    m_LastTarget = {};
    m_ValidTarget = false;
    // With the cache empty, the next Announce reaches the store whatever its value.
    m_CachedValidTarget.reset();
    m_ViewBasedMode = false;
    m_ViewBasedPlaceMode = false;
}

// Besides hiding the cursor, this puts the ray back through the middle of the screen.
void Raycaster::DisableCursor() {
    m_Settings.screenPoint = {0.5f, 0.5f};
    if (m_Cursor)
        m_Cursor->SetActive(false);
}

void Raycaster::OnUpdate() {
    // Runs whether or not scanning is on, so the model keeps following the device while the
    // placement is being confirmed.
    if (m_ViewBasedMode && m_ViewBasedPlaceMode) {
        if (SceneObject* placement = Services().placementRoot.Get())
            LineUpView(*placement);
    }
    if (!activeScanning || !m_Camera) {
        // A press made while not scanning is dropped, or it would count as a tap on the first
        // surface found later.
        m_Tapped = false;
        return;
    }

    const IVec2 screen = GetScene().System<RenderSettings>().screenSize;
    const SceneObject& eye = m_Camera->Owner();
    // The screen point is a fraction: 0.5, 0.5 on a 1920 by 1080 screen becomes pixel 960, 540.
    const Ray ray = m_Settings.screenMode ? m_Camera->ScreenRay(m_Settings.screenPoint * Vec2(screen))
                                          : Ray{eye.Position(), eye.Forward()};
    std::vector<RayHit> hits = GetScene().System<Physics>().CastRayAll(ray, {.maxDistance = m_Settings.maskDistance});
    if (hits.size() > k_MaxHits)
        hits.resize(k_MaxHits);
    const RayHit* chosen = nullptr;
    for (const RayHit& hit : hits) {
        // The collider may sit on a child of the target, hence the search through its parents.
        const bool counts = !m_Settings.placementTargetsOnly ||
                            (hit.collider && hit.collider->Owner().FindInParents<PlacementTarget>());
        if (counts && hit.distance < m_Settings.maskDistance && (!chosen || hit.distance < chosen->distance))
            chosen = &hit;
    }
    if (!chosen) {
        m_Tapped = false;
        DisableCursor();
        Announce(false);
        return;
    }
    if (m_Cursor)
        m_Cursor->SetActive(true);
    Announce(true);

    PlacementTarget* target = chosen->collider ? chosen->collider->Owner().FindInParents<PlacementTarget>() : nullptr;
    // Hover calls are made on a change of target: going from one surface to another lights the new
    // one and then puts out the old.
    if (target && target != m_LastTarget.Get())
        target->HoverBegin();
    if (PlacementTarget* last = m_LastTarget.Get(); last && last != target)
        last->HoverEnd();
    m_LastTarget = target;

    if (m_Cursor) {
        const Vec3 n = m_Settings.alignToTargetNormal ? Normalized(chosen->normal) : k_Up;
        Vec3 f = eye.Forward();
        // When the view is within 60 degrees of the normal's line, the camera's up gives a
        // steadier direction. Looking straight down at a floor, forward has no part along the
        // surface, but up does.
        if (std::abs(glm::dot(n, f)) > 0.5f)
            f = eye.Up();
        // The double cross product flattens f onto the surface and reverses it, so the cursor
        // faces back to the viewer: forward -Z over a floor gives +Z.
        m_Cursor->SetPose(chosen->point, LookRotation(glm::cross(glm::cross(f, n), n), n));
    }

    // A tap on a target does what OK does.
    if (std::exchange(m_Tapped, false))
        StartRoutine(NextSoon());
}

// ValidTarget changes at once, while the store hears a frame later, and not at all if the value is
// the one announced last.
void Raycaster::Announce(bool valid) {
    m_ValidTarget = valid;
    if (m_CachedValidTarget != valid)
        StartRoutine(AnnounceSoon());
    m_CachedValidTarget = valid;
}

Routine Raycaster::AnnounceSoon() {
    co_await NextFrame{};
    // Placement and validity are both read after the wait, so the newest values go out and changes
    // made meanwhile are kept.
    ARPlacementStateData placement = UIStateManager::current().arStateData().placementStateData;
    placement.validTarget = m_ValidTarget;
    Dispatcher::Dispatch(ActionTypes::SetPlacementState, placement);
}

Routine Raycaster::NextSoon() {
    co_await NextFrame{};
    if (const auto flow = UIStateManager::current().arStateData().currentInstructionUI)
        flow->Next();
}

void Raycaster::PlaceObject() {
    const StoreServices services = Services();
    SceneObject* placement = services.placementRoot.Get();
    // Without a valid target, a root still at the origin stays put; one that was placed before may
    // be placed again at the cursor's last position.
    if (!placement || !m_Cursor || (!m_ValidTarget && placement->Position() == Vec3(0)))
        return;
    DisableCursor();
    placement->SetPosition(m_Cursor->Position());
    placement->SetRotation({1, 0, 0, 0});
    if (SceneObject* boxes = services.boundingBoxRoot.Get())
        boxes->SetActive(true);
    if (m_ViewBasedMode) {
        for (SceneObject* root : {services.boundingBoxRoot.Get(), services.modelRoot.Get()}) {
            if (root)
                root->SetLocalPosition(Vec3(0));
        }
        LineUpView(*placement);
        return;
    }
    const Bounds& bounds = m_Project.rootBounds;
    const Vec3 center = bounds.Center();
    // The middle of the model's underside is to rest on the cursor. Bounds from 0, 0, 0 to 10, 6,
    // 4 give the bottom 5, 0, 2, so both roots move to -5, 0, -2.
    const Vec3 bottom{center.x, bounds.min.y, center.z};
    for (SceneObject* root : {services.boundingBoxRoot.Get(), services.modelRoot.Get()}) {
        if (root)
            root->SetLocalPosition(-bottom);
    }
}

void Raycaster::ResetTransformation() {
    if (SceneObject* placement = Services().placementRoot.Get())
        placement->SetRotation({1, 0, 0, 0});
    StartRoutine(ScaleBackSoon());
}

Routine Raycaster::ScaleBackSoon() {
    co_await NextFrame{};
    Dispatcher::Dispatch(ActionTypes::SetModelScale, ArchitectureScale::OneToOneHundred);
}

void Raycaster::RestoreModel(SceneObject& boundingBoxRoot, SceneObject& modelRoot) {
    modelRoot.SetLocal({Vec3(0), {1, 0, 0, 0}, Vec3(1)});
    const auto scale = static_cast<float>(UIStateManager::current().stateData().modelScale);
    // The box root gets the inverse of the model scale: a value of 100 gives 0.01.
    boundingBoxRoot.SetLocal({Vec3(0), {1, 0, 0, 0}, Vec3(1 / scale)});
}

void Raycaster::SetViewBaseARMode(const SceneObject& viewCamera) {
    m_ViewBasedMode = true;
    // A w of 0 turns the vector without shifting it. The result is where the world origin lies as
    // seen from the view camera: one at 0, 2, 5, unturned and unscaled, gives 0, -2, -5.
    m_InversePosition = Vec3(viewCamera.WorldToLocal() * glm::vec4(-viewCamera.Position(), 0));
    m_InverseRotation = glm::inverse(viewCamera.Rotation());
}

void Raycaster::LineUpView(SceneObject& target) {
    if (!m_Camera || !m_Cursor)
        return;
    SceneObject& eye = m_Camera->Owner();
    const Quat remembered = eye.Rotation();
    // The camera is levelled to its heading for the sums below, so that tilting the device neither
    // tilts nor shifts the model; its rotation is put back at the end.
    eye.SetRotation(FromEuler({0, ToEuler(remembered).y, 0}));
    const Vec3 p = eye.PointToWorld(m_InversePosition);
    target.SetPosition({p.x, m_Cursor->Position().y + 0.01f, p.z});
    // Just the heading is kept. If the view camera faced 30 degrees and the device faces 50, both
    // level, the model turns by 20.
    target.SetRotation(FromEuler({0, ToEuler(eye.Rotation() * m_InverseRotation).y, 0}));
    eye.SetRotation(remembered);
}

void Raycaster::AlignModelWithAnchor(SceneObject& model, const Vec3& modelNormal, const Vec3& arNormal,
                                     const Vec3& modelAnchor, const Vec3& arAnchor) {
    // Brings the two anchors together first, so that turning about arAnchor afterwards leaves them
    // together. A model at the origin with its anchor at 2, 0, 1 and arAnchor at 5, 0, 5 moves to
    // 3, 0, 4.
    model.SetPosition(arAnchor - (modelAnchor - model.Position()));
    // Dropping y leaves the headings of the two walls, so a leaning normal cannot tip the model.
    const Vec3 from = Normalized(modelNormal * Vec3(1, 0, 1));
    const Vec3 to = Normalized(arNormal * Vec3(1, 0, 1));
    // Positive turns +Z toward +X, about world up.
    const float angle = glm::degrees(std::atan2(glm::cross(from, to).y, glm::dot(from, to)));
    model.RotateAround(arAnchor, k_Up, angle);
    if (m_ARAxisTracking)
        Dispatcher::Dispatch(
            ActionTypes::SetStatusWithType,
            StatusMessageData{StatusMessageType::Instruction, fmt::format("the AR Alignment angle is {}", angle)});
}

} // namespace Quarn
