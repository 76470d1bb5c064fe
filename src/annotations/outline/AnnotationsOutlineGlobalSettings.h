#pragma once

#include "core/Color.h"
#include "core/Handle.h"

#include <optional>
#include <vector>

namespace Quarn {

class MeshVisual;
class SceneObject;

/// The one outline request of the annotation tool: whether to draw, in which colour, and around which visuals. The
/// tool and its markers only write it; `AnnotationsOutlineFeature` draws it.
class AnnotationsOutlineGlobalSettings {
public:
    static bool enabled() { return s_Enabled; }
    static const Color& color() { return s_Color; }
    static void SetColor(Color color) { s_Color = color; }
    static const std::optional<std::vector<Handle<MeshVisual>>>& renderers() { return s_Renderers; }

    static void Set(std::vector<Handle<MeshVisual>> renderers);
    /// Every visual below the object, hidden ones included.
    static void SetObject(const SceneObject& object);
    static void Reset();
    /// On, with at least one listed visual that still exists.
    static bool ShouldDraw();

private:
    static inline bool s_Enabled = false;
    static inline Color s_Color{0.18f, 0.47f, 1, 1};
    static inline std::optional<std::vector<Handle<MeshVisual>>> s_Renderers;
};

} // namespace Quarn
