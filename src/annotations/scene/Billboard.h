#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

#include <optional>
#include <utility>

namespace Quarn {

/// Keeps its object turned toward the main camera, so that a marker reads the same from any side.
class Billboard final : public Component {
public:
    /// Turns only about the world's up axis, so the object stays upright.
    bool m_Yup = false;
    /// Farther from the camera than this, the object grows with the distance, so that it keeps the size on screen
    /// that it has here; its offset from its parent grows alike, so that it goes on standing where it stood. Zero: it
    /// keeps its own size.
    float m_FullSizeDistance = 0;
    /// Nearer to the camera than this, the object shrinks with the distance in the same way, so that it does not fill
    /// the view of a camera right beside it. Zero: it keeps its own size.
    float m_NearSizeDistance = 0;

private:
    void OnLateUpdate() override;

    /// The offset and size it was given.
    std::optional<std::pair<Vec3, Vec3>> m_Own;
};

} // namespace Quarn
