#pragma once

#include "app/state/records/CameraTransformInfo.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace Quarn {

class Canvas;
class VRAnchor;
class XRRig;
struct UIProjectStateData;

/// Turns the screen's interface into a panel that floats before the headset, where the controllers' rays work it,
/// moves the elements marked with a `VRAnchor` onto the controllers' anchors, and gives it all back afterwards. It also
/// brings the rig to the camera poses that the project record asks for, as going to a saved view or following a user
/// do.
class VRAnchorController final : public Component {
public:
    explicit VRAnchorController(XRRig& rig);
    ~VRAnchorController() override;

    float uiCanvasDistance = 1;
    /// Metres per interface unit.
    float uiCanvasSize = 0.0008f;
    float uiCanvasWidthOverride = 850;

    void Load();
    void Unload();
    bool IsLoaded() const { return !m_Moved.empty(); }

private:
    struct MovedCanvas {
        Handle<Canvas> canvas;
        Handle<SceneObject> parent;
        Placement local;
        float width = 0;
        Vec2 pivot{0.5f};
        /// Before the eyes.
        float depth = 1;
    };

    void OnLateUpdate() override;
    void FollowCamera();

    void OnProjectStateChanged(const UIProjectStateData& project);

    Handle<XRRig> m_Rig;
    std::vector<MovedCanvas> m_Moved;
    std::vector<Handle<VRAnchor>> m_VrAnchors;
    std::optional<CameraTransformInfo> m_CameraTransformInfo;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
