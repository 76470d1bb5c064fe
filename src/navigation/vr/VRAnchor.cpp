/*
 * Moves an interface element onto a matching device anchor, or hides it, and later undoes exactly
 * what was done. `Attach` records the old state in three optionals, and `Restore` reads and
 * empties them, so what is set tells which steps to reverse. A layout and a hidden state are not
 * both held: an element is either moved or hidden.
 */
#include "navigation/vr/VRAnchor.h"

#include "app/shell/layout/SafeArea.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "platform/Log.h"

namespace Quarn {
namespace {

/// Where an element of each alignment meets its anchor: above it at its bottom edge, left of it at its right edge...
Vec2 AnchorPoint(DeviceAlignmentAnchor::Alignment alignment) {
    // The point serves as pivot, and as anchor for elements that do not stretch. For Up it is the
    // middle of the bottom edge, {0.5, 0}, so the element grows upward from there.
    switch (alignment) {
    case DeviceAlignmentAnchor::Alignment::Up:
        return {0.5f, 0};
    case DeviceAlignmentAnchor::Alignment::Left:
        return {1, 0.5f};
    case DeviceAlignmentAnchor::Alignment::Down:
        return {0.5f, 1};
    case DeviceAlignmentAnchor::Alignment::Right:
        return {0, 0.5f};
    }
    return {0.5f, 0.5f};
}

} // namespace

std::string_view ToString(DeviceAlignmentAnchor::Device device) {
    switch (device) {
    case DeviceAlignmentAnchor::Device::Head:
        return "Head";
    case DeviceAlignmentAnchor::Device::LeftController:
        return "LeftController";
    case DeviceAlignmentAnchor::Device::RightController:
        return "RightController";
    }
    return "Unknown";
}

std::string_view ToString(DeviceAlignmentAnchor::Alignment alignment) {
    switch (alignment) {
    case DeviceAlignmentAnchor::Alignment::Up:
        return "Up";
    case DeviceAlignmentAnchor::Alignment::Left:
        return "Left";
    case DeviceAlignmentAnchor::Alignment::Down:
        return "Down";
    case DeviceAlignmentAnchor::Alignment::Right:
        return "Right";
    }
    return "Unknown";
}

Component* VRAnchor::Filler() const {
    // Looked up when needed: an element that was never active may attach before its components started.
    return Owner().Find<UnsafeAreaFiller>();
}

void VRAnchor::Attach(const std::vector<DeviceAlignmentAnchor>& anchors) {
    // Already attached or hidden: going on would overwrite the remembered state with the VR one.
    if (m_Remembered || m_WasActive)
        return;
    // The filler is switched off before the layout is read, and its earlier state kept, so that
    // one that was off stays off after `Restore`.
    if (Component* filler = Filler()) {
        m_WasFillerEnabled = filler->IsEnabled();
        filler->SetEnabled(false);
    }
    if (m_Settings.hideInVr) {
        m_WasActive = Owner().IsActiveSelf();
        Owner().SetActive(false);
        return;
    }
    // Both device and side must match, and the anchor's widget must still exist.
    const auto anchor = std::find_if(anchors.begin(), anchors.end(), [&](const DeviceAlignmentAnchor& candidate) {
        return candidate.device == m_Settings.device && candidate.alignment == m_Settings.alignment &&
               candidate.transform;
    });
    Widget* widget = Owner().Find<Widget>();
    if (anchor == anchors.end() || !widget) {
        Log::Error("[{}] anchor for {} device with {} alignment not found!", "VRAnchor", ToString(m_Settings.device),
                   ToString(m_Settings.alignment));
        return;
    }
    // Everything is read before the reparenting below, which changes parent and sibling index.
    m_Remembered = Layout{.parent = Owner().Parent(),
                          .siblingIndex = Owner().SiblingIndex(),
                          .anchorMin = widget->AnchorMin(),
                          .anchorMax = widget->AnchorMax(),
                          .pivot = widget->Pivot(),
                          .offsetMin = widget->OffsetMin(),
                          .offsetMax = widget->OffsetMax(),
                          .local = Owner().Local()};
    const Vec2 point = AnchorPoint(m_Settings.alignment);
    // Differing anchors mean that the element's size follows its parent.
    const bool stretches = widget->AnchorMin() != widget->AnchorMax();
    widget->SetParent(*anchor->transform);
    if (stretches) {
        // An element that fills its parent fills the anchor's area instead.
        widget->SetPivot(point);
        // The same offset at both corners shifts the area without resizing it: with {10, 20} both
        // corners move by 10 and 20.
        widget->SetOffsets(Vec2(m_Settings.positionOffset), Vec2(m_Settings.positionOffset));
    } else {
        widget->SetAnchors(point, point);
        widget->SetPivot(point);
        widget->SetAnchoredPosition(Vec2(m_Settings.positionOffset));
    }
    // The identity rotation, w first, and a scale of one let the element take its tilt and size
    // from the anchor alone.
    Owner().SetLocalRotation({1, 0, 0, 0});
    Owner().SetLocalScale(Vec3(1));
}

void VRAnchor::Restore() {
    // Undone on its own, since the filler is switched off both for hidden elements and for moved
    // ones.
    if (m_WasFillerEnabled) {
        if (Component* filler = Filler())
            filler->SetEnabled(*m_WasFillerEnabled);
        m_WasFillerEnabled.reset();
    }
    // A hidden element kept its place in the tree, so its active state is all there is to put
    // back.
    if (m_WasActive) {
        Owner().SetActive(*m_WasActive);
        m_WasActive.reset();
        return;
    }
    // Without a remembered layout the element never moved.
    if (!m_Remembered)
        return;
    // Emptying the member lets the element attach again later and makes a second `Restore` do
    // nothing here.
    const Layout layout = *std::exchange(m_Remembered, std::nullopt);
    Widget* widget = Owner().Find<Widget>();
    // The parent comes before the sibling index, which counts among that parent's children. If the
    // parent is gone, the element stays under its present one.
    if (layout.parent)
        Owner().SetParent(layout.parent.Get(), Keep::Local);
    Owner().SetSiblingIndex(layout.siblingIndex);
    if (widget) {
        widget->SetAnchors(layout.anchorMin, layout.anchorMax);
        widget->SetPivot(layout.pivot);
        widget->SetOffsets(layout.offsetMin, layout.offsetMax);
    }
    Owner().SetLocal(layout.local);
}

} // namespace Quarn
