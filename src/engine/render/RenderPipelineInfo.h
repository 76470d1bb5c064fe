#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Quarn {

class Material;
struct Shader;

/// Describes a programmable render pipeline that draws in place of the built-in renderer, for the code that has to
/// make materials for it.
struct RenderPipelineInfo {
    std::string typeName;
    const Shader* defaultShader = nullptr;
    std::shared_ptr<Material> defaultMaterial;

    /// Empty while the built-in renderer draws. Main thread only.
    static std::optional<RenderPipelineInfo>& Active() {
        static std::optional<RenderPipelineInfo> s_Active;
        return s_Active;
    }
};

} // namespace Quarn
