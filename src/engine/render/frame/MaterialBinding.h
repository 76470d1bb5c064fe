#pragma once

#include "engine/render/Material.h"
#include "engine/render/gl/GlDevice.h"

namespace Quarn {

/// A material resolved for one pass: the variant of its program, the value of each uniform and the drawing state.
/// It refers to the material's values, so it serves one round of drawing and is then dropped.
class MaterialBinding {
public:
    /// The texture unit of the sun's shadow map; materials use those below.
    static constexpr GLint k_ShadowUnit = 15;

    struct Variant {
        int pass = 0;
        /// Preprocessor lines to add to the material's own.
        std::string defines;
        /// Depth alone is drawn, so all materials can share the variant without maps.
        bool ignoresSwitches = false;
    };

    MaterialBinding(GlDevice& device, const Material& material, const ShaderValues& globals, const Variant& variant);

    /// Makes the program, its uniforms and the state current.
    void Apply() const;
    /// Tells the current program where the vertices' space lies in the world.
    void SetSpace(const Mat4& toWorld) const;

    const GlProgram& Program() const { return *m_Program; }
    VertexLayout Layout() const { return LayoutReadBy(*m_Program); }
    CullMode Cull() const { return m_Cull; }

private:
    struct Assignment {
        const GlProgram::Uniform* uniform;
        const ShaderValue* value;
    };

    void AssignUniforms() const;

    GlDevice& m_Device;
    const ShaderPass& m_Pass;
    const GlProgram* m_Program = nullptr;
    CullMode m_Cull;
    std::vector<Assignment> m_Assignments;
};

} // namespace Quarn
