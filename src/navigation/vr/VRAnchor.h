#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Quarn {

class Widget;

/// A point on a tracked device where interface elements can ride: the side of the device and the way from it.
struct DeviceAlignmentAnchor {
    enum class Device { Head, LeftController, RightController };
    /// The side of the anchor on which the element lies.
    enum class Alignment { Up, Left, Down, Right };

    Device device = Device::Head;
    Alignment alignment = Alignment::Up;
    Handle<Widget> transform;
};

std::string_view ToString(DeviceAlignmentAnchor::Device device);
std::string_view ToString(DeviceAlignmentAnchor::Alignment alignment);

/// Marks an interface element that leaves the screen's layout in VR to ride on an anchor of a device, or to hide.
/// `Attach` moves it there and remembers where it was; `Restore` puts it back.
class VRAnchor final : public Component {
public:
    using Device = DeviceAlignmentAnchor::Device;
    using Alignment = DeviceAlignmentAnchor::Alignment;

    struct Settings {
        Device device = Device::LeftController;
        Alignment alignment = Alignment::Up;
        /// From the anchor, in interface units.
        Vec3 positionOffset{0};
        bool hideInVr = false;
    };

    explicit VRAnchor(Settings settings) : m_Settings(settings) {}

    void Attach(const std::vector<DeviceAlignmentAnchor>& anchors);
    void Restore();

private:
    struct Layout {
        Handle<SceneObject> parent;
        int siblingIndex = 0;
        Vec2 anchorMin{0};
        Vec2 anchorMax{0};
        Vec2 pivot{0};
        Vec2 offsetMin{0};
        Vec2 offsetMax{0};
        Placement local;
    };

    Component* Filler() const;

    Settings m_Settings;
    std::optional<Layout> m_Remembered;
    std::optional<bool> m_WasActive;
    std::optional<bool> m_WasFillerEnabled;
};

} // namespace Quarn
