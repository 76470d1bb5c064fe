#pragma once

#include "engine/render/ShaderValues.h"

#include <vector>

namespace Quarn {

/// Things are drawn in the order of their queues. From `k_TransparentQueue` on they come after the sky, far to near.
inline constexpr int k_OpaqueQueue = 2000;
inline constexpr int k_TransparentQueue = 3000;

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive };
/// The numbers are those of the material property "_Cull".
enum class CullMode { None = 0, Front = 1, Back = 2 };

/// One way of drawing with a shader. The scene is drawn with pass 0; custom passes pick theirs by number.
struct ShaderPass {
    std::vector<std::string> defines;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
};

/// Compiles `define` in while `property` is a number other than zero or holds a texture.
struct ShaderSwitch {
    std::string property;
    std::string define;
};

/// A shader as the JSON files in assets/shaders describe it; docs/rendering.md explains their fields.
struct Shader {
    /// The shader of that name, or null. Shaders live as long as the program.
    static const Shader* Find(std::string_view name);

    /// The material property that feeds a uniform: the same name, unless the shader gives its properties a prefix.
    std::string PropertyFor(std::string_view uniform) const;

    std::string name;
    std::string source;
    std::string propertyPrefix;
    int queue = k_OpaqueQueue;
    /// Whether the shader can do without each object's own coordinates, so that small meshes may be merged.
    bool mergeable = false;
    bool castsShadows = false;
    std::vector<ShaderPass> passes;
    /// The declared properties with their defaults.
    ShaderValues properties;
    /// Defaults for the global values that the shader reads.
    ShaderValues globals;
    std::vector<ShaderSwitch> switches;
};

} // namespace Quarn
