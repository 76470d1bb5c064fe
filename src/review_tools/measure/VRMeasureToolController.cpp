/*
 * Keeps two grab handles and a distance sign in the world while the measure tool and VR are both
 * on. Store announcements set two flags, and Refresh builds or removes the objects to match. Each
 * update then turns the right hand's ray and trigger into select, unselect and drag calls on
 * UIMeasureToolController. That tool holds the points, the line and the text, so the sign is
 * placed last, from what the tool reports.
 */
#include "review_tools/measure/VRMeasureToolController.h"

#include "app/state/UIStateManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineVisual.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/xr/XRRig.h"
#include "review_tools/measure/UIMeasureToolController.h"

#include <glm/geometric.hpp>

namespace Quarn {
namespace {

/// The point itself, and a ring around it that the hand takes it by.
constexpr float k_PointSize = 0.04f;
// This sets only how large the ring looks. The ray test uses handleReach, so a change here does
// not change how near the ray must pass.
constexpr float k_HandleSize = 0.12f;
/// Metres per unit of the distance sign: twice the size that a name tag has at arm's length.
constexpr float k_SignScale = 0.002f;

} // namespace

VRMeasureToolController::VRMeasureToolController(UIMeasureToolController& tool, const UIStateManager& store)
    : m_Store(store), m_UIMeasureToolController(tool) {
    m_HandleMaterial = Material::Create("Unlit/Transparent");
    m_HandleMaterial->SetColor("_Color", Color::FromBytes(32, 150, 243).WithAlpha(0.35f));
    m_Subscriptions +=
        UIStateManager::externalToolChanged.Subscribe([this](const ExternalToolStateData& t) { OnToolsChanged(t); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
}

void VRMeasureToolController::OnStart() {
    // A controller made after the store's first announcements starts from its records.
    m_ToolOn = m_Store.externalToolStateData().measureToolStateData.toolState;
    m_VREnabled = m_Store.stateData().VREnable;
    Refresh();
}

// The cursors and the sign are children of the root, so destroying it takes them along.
VRMeasureToolController::~VRMeasureToolController() {
    if (SceneObject* root = m_Root.Get())
        root->Destroy();
}

SceneObject* VRMeasureToolController::Sign() const {
    SceneObject* sign = m_Sign.Get();
    return sign && sign->IsActiveSelf() ? sign : nullptr;
}

void VRMeasureToolController::OnToolsChanged(const ExternalToolStateData& tools) {
    m_ToolOn = tools.measureToolStateData.toolState;
    Refresh();
}

void VRMeasureToolController::OnStateChanged(const UIStateData& state) {
    m_VREnabled = state.VREnable;
    Refresh();
}

// Both handlers call this on every announcement, changed or not, so it must be harmless to repeat:
// cursors that exist are not built again, and ResetVR runs only when there are some. With the tool
// on and VR off nothing is built; when VR comes on, the next call builds them.
void VRMeasureToolController::Refresh() {
    if (m_ToolOn && m_VREnabled)
        CreateVRCursors();
    else if (HasCursors())
        ResetVR();
}

void VRMeasureToolController::CreateVRCursors() {
    UIMeasureToolController* tool = m_UIMeasureToolController.Get();
    if (HasCursors() || !tool)
        return;
    SceneObject& root = GetScene().Create("VR Measurement");
    m_Root = root;
    std::array<Handle<SceneObject>, 2> cursors;
    for (int i = 0; i < 2; ++i) {
        SceneObject& cursor = root.CreateChild(i == 0 ? "VR Cursor A" : "VR Cursor B");
        SceneObject& point = cursor.CreateChild("Point");
        point.SetLocalScale(Vec3(k_PointSize));
        // The sphere starts without a material, because the tool gives it the selected or
        // unselected one after UseCursors below.
        m_Visuals[i] = point.Add<MeshVisual>(Primitives::Sphere(), nullptr);
        SceneObject& handle = cursor.CreateChild("Handle");
        handle.SetLocalScale(Vec3(k_HandleSize));
        handle.Add<MeshVisual>(Primitives::Sphere(), m_HandleMaterial).SetCastsShadows(false);
        // A cursor starts hidden, and HoveredCursor skips hidden ones, so the ray cannot take a
        // point that has not been placed.
        cursor.SetActive(false);
        cursors[i] = cursor;
    }
    m_VRCursorA = *cursors[0];
    m_VRCursorB = *cursors[1];

    using namespace Ui;
    const Theme& theme = GetTheme();
    Handle<Label> text;
    Widget& sign = Row({Body().Named("Distance").Bind(text)})
                       .Named("VR Measure Sign")
                       .Padding(theme.grid, theme.grid / 2)
                       .Background(theme.panel)
                       .Round()
                       .PassThrough()
                       .With<Canvas>(CanvasSpace::World)
                       .Build(root);
    sign.SetPivot({0.5f, 0});
    sign.Owner().SetLocalScale(Vec3(k_SignScale));
    sign.Owner().SetActive(false);
    m_Sign = sign.Owner();
    m_SignText = text;

    // UseCursors takes both points away first, so a measurement made on the screen does not carry
    // over into VR.
    tool->UseCursors(cursors, m_Visuals);
    // The visuals of the points take the tool's materials now that it has reset them.
    for (Handle<MeshVisual>& visual : m_Visuals)
        visual->SetCastsShadows(false);
}

// The tool goes back to its screen cursors before the root is destroyed, so that it is not left
// working with cursors that are going away. A drag or hover in progress is forgotten, so the next
// set of cursors starts with neither.
void VRMeasureToolController::ResetVR() {
    m_IsDragging = false;
    m_Hovered.reset();
    if (UIMeasureToolController* tool = m_UIMeasureToolController.Get())
        tool->UseScreenCursors();
    if (SceneObject* root = m_Root.Get())
        root->Destroy();
    // Clearing the handles makes HasCursors false at once, whenever the destruction itself takes
    // effect, so Refresh can build a new set.
    m_Root.Reset();
    m_VRCursorA.Reset();
    m_VRCursorB.Reset();
    m_Sign.Reset();
}

// The rig is searched for until one is found and then kept. It may be null, in which case OnUpdate
// hides the sign and does nothing more.
XRRig* VRMeasureToolController::Rig() {
    if (!m_Rig)
        if (XRRig* rig = GetScene().FindComponent<XRRig>())
            m_Rig = *rig;
    return m_Rig.Get();
}

std::optional<int> VRMeasureToolController::HoveredCursor(const Ray& ray) const {
    std::optional<int> nearest;
    float nearestAlong = 0;
    for (int i = 0; i < 2; ++i) {
        const SceneObject* cursor = Cursor(i);
        if (!cursor || !cursor->IsActiveSelf())
            continue;
        // The distance along the ray to its nearest approach to the cursor, which holds for a
        // direction of length one. From the origin along +z, a cursor at (0.05, 0, 2) gives 2 and
        // a squared miss of 0.0025, within the default reach of 0.08 squared, 0.0064. At x = 0.1
        // the square is 0.01 and the cursor is missed.
        const float along = glm::dot(cursor->Position() - ray.origin, ray.direction);
        // A value of zero or less means the cursor is level with or behind the hand.
        if (along <= 0 || LengthSquared(ray.PointAt(along) - cursor->Position()) > handleReach * handleReach)
            continue;
        if (!nearest || along < nearestAlong) {
            nearest = i;
            nearestAlong = along;
        }
    }
    return nearest;
}

void VRMeasureToolController::OnUpdate() {
    UIMeasureToolController* tool = m_UIMeasureToolController.Get();
    XRRig* rig = HasCursors() ? Rig() : nullptr;
    if (!tool || !rig) {
        if (SceneObject* sign = m_Sign.Get())
            sign->SetActive(false);
        return;
    }
    SceneObject& hand = rig->Hand(XRNode::RightHand);
    // DragVR works along this hand's ray, so the tool must have the hand before the drag below.
    tool->SetRightController(&hand);
    const Ray ray{hand.Position(), hand.Forward()};
    const bool pressed = GetScene().System<Input>().Actions().Find("VR/Select").IsPressed();

    if (m_IsDragging) {
        if (pressed)
            tool->DragVR();
        else
            m_IsDragging = false;
    }
    // This is a second test and not an else, so the update in which the trigger is released
    // already looks for a new hover. While a drag lasts the hover is frozen, and the point stays
    // selected even if the ray slips off its handle.
    if (!m_IsDragging) {
        // Hovering takes a point, unless another one is being dragged.
        const std::optional<int> hovered = HoveredCursor(ray);
        if (hovered != m_Hovered) {
            if (hovered)
                tool->SelectVRCursor(*hovered);
            else
                tool->UnselectVRCursor();
            m_Hovered = hovered;
        }
        // Only a fresh press starts a drag. A trigger already held when the ray reaches a handle
        // selects the point but does not move it.
        if (pressed && !m_WasPressed && m_Hovered)
            m_IsDragging = true;
    }
    // This must follow the press test above, which compares with the previous update.
    m_WasPressed = pressed;
    PlaceSign();
}

void VRMeasureToolController::PlaceSign() {
    SceneObject* sign = m_Sign.Get();
    UIMeasureToolController* tool = m_UIMeasureToolController.Get();
    if (!sign || !tool)
        return;
    const Camera* camera = Camera::Main(GetScene());
    // The ends of the line are read below, so both points must be placed and the line showing.
    const bool shown = camera && tool->Anchors().size() == 2 && tool->Line().Owner().IsActiveSelf();
    sign->SetActive(shown);
    if (!shown)
        return;
    // On the segment, where it passes nearest to the line of sight, but never at its very ends.
    const Vec3 a = tool->Line().Points()[0];
    const Vec3 b = tool->Line().Points()[1];
    const Vec3 eye = camera->Owner().Position();
    const Vec3 look = camera->Owner().Forward();
    const Vec3 along = b - a;
    const Vec3 w = a - eye;
    const float aa = glm::dot(along, along), ab = glm::dot(along, look), bb = glm::dot(look, look);
    const float denominator = aa * bb - ab * ab;
    // The nearest point between the segment's line and the line of sight. With the eye at the
    // origin looking along +z, a = (-1, 0, 2) and b = (3, 0, 2), aa is 16, ab 0 and bb 1, so t = 4
    // / 16 = 0.25 and the sign stands at x = 0, straight ahead. When the two lines are parallel or
    // the points coincide, the denominator is near zero and the middle is used.
    const float t = denominator > 1e-8f ? (ab * glm::dot(look, w) - bb * glm::dot(along, w)) / denominator : 0.5f;
    sign->SetPosition(a + along * std::clamp(t, 0.1f, 0.9f));
    const Vec3 away = sign->Position() - eye;
    // Within a millimetre of the eye there is no usable direction, so the sign keeps its last
    // rotation.
    if (LengthSquared(away) > 1e-6f)
        sign->SetRotation(LookRotation(away));
    if (Label* text = m_SignText.Get())
        text->SetText(tool->MeasureText());
}

} // namespace Quarn
