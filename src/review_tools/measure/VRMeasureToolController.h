#pragma once

#include "core/Geometry.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>

namespace Quarn {

class Label;
class MeshVisual;
class UIMeasureToolController;
class UIStateManager;
class XRRig;
struct ExternalToolStateData;
struct UIStateData;

/// The measure tool in VR: while the headset is on and the tool is, its two points are grab handles in the world. The
/// right hand's ray takes the handle that it passes through, and moving the hand with the trigger held drags that
/// point over the model. The distance stands on a small sign on the line, turned to the head.
class VRMeasureToolController final : public Component {
public:
    VRMeasureToolController(UIMeasureToolController& tool, const UIStateManager& store);
    ~VRMeasureToolController() override;

    /// How near the ray must pass a handle to take it, in metres.
    float handleReach = 0.08f;

    bool HasCursors() const { return m_VRCursorA && m_VRCursorB; }
    bool IsDragging() const { return m_IsDragging; }
    SceneObject* Cursor(int index) const { return index == 0 ? m_VRCursorA.Get() : m_VRCursorB.Get(); }
    /// The distance sign, while it shows.
    SceneObject* Sign() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnToolsChanged(const ExternalToolStateData& tools);
    void OnStateChanged(const UIStateData& state);
    void Refresh();
    void CreateVRCursors();
    void ResetVR();
    XRRig* Rig();
    /// The cursor that the ray passes through, nearest first.
    std::optional<int> HoveredCursor(const Ray& ray) const;
    void PlaceSign();

    const UIStateManager& m_Store;
    Handle<UIMeasureToolController> m_UIMeasureToolController;
    /// Holds the handles and the sign.
    Handle<SceneObject> m_Root;
    Handle<SceneObject> m_VRCursorA;
    Handle<SceneObject> m_VRCursorB;
    std::array<Handle<MeshVisual>, 2> m_Visuals;
    Handle<SceneObject> m_Sign;
    Handle<Label> m_SignText;
    Handle<XRRig> m_Rig;
    MaterialPtr m_HandleMaterial;
    std::optional<int> m_Hovered;
    bool m_IsDragging = false;
    bool m_WasPressed = false;
    bool m_ToolOn = false;
    bool m_VREnabled = false;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
