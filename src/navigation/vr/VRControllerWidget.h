#pragma once

#include "engine/scene/Component.h"
#include "navigation/vr/VRAnchor.h"

#include <vector>

namespace Quarn {

class Canvas;

/// The interface's places on a hand controller: a small panel in the world that stands over the controller, tilted
/// toward the eyes, with an anchor for each alignment. The anchor Up is the panel's whole area, so that an element
/// that fills the screen fills the panel; the others are the middles of its left, bottom and right edges. The panel
/// is no child of the controller but follows it, so that the elements on it survive the controller's end; when the
/// controller goes, those still on the panel are put back first.
class VRControllerWidget final : public Component {
public:
    struct Settings {
        DeviceAlignmentAnchor::Device device = DeviceAlignmentAnchor::Device::LeftController;
        /// In interface units: room for a dialog beside either bar.
        Vec2 area{440, 400};
        /// Metres per interface unit: held at half the distance of the panel before the eyes, at a little less than
        /// its scale, the hand's buttons look a little larger.
        float unitSize = 0.0006f;
        /// Where the middle of the panel's bottom edge is, and how the panel leans back, from the controller.
        Vec3 position{0, 0.06f, 0.06f};
        Vec3 rotation{35, 0, 0};
    };

    explicit VRControllerWidget(Settings settings);
    ~VRControllerWidget() override;

    const std::vector<DeviceAlignmentAnchor>& Anchors() const { return m_Anchors; }
    /// Turns the controller's models, which are the children of the controller other than the panel.
    void SetRotation(const Vec3& euler);
    Canvas& GetCanvas() const { return *m_Canvas; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;
    void Follow();

    Settings m_Settings;
    Handle<Canvas> m_Canvas;
    std::vector<DeviceAlignmentAnchor> m_Anchors;
};

} // namespace Quarn
