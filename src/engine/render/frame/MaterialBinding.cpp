/*
 * Turns a material into a program, a list of uniform values and drawing state, then hands these to
 * OpenGL. The constructor does the lookups: it picks the pass, gathers preprocessor lines, asks
 * the device for the program they select and pairs its uniforms with values. Apply makes the
 * result current, and SetSpace adds the matrices of one space. Apply has to come first, because
 * glUniform calls write to whichever program is in use.
 */
#include "engine/render/frame/MaterialBinding.h"

#include <stdexcept>

namespace Quarn {
namespace {

const ShaderValue k_NoTiling = Vec4(1, 1, 0, 0);

// Runs in the constructor's initializer list, so a missing shader throws before Resolve
// dereferences it. A pass number out of range throws as well, from at().
const ShaderPass& PassOf(const Material& material, int pass) {
    if (!material.GetShader())
        throw std::invalid_argument("A material without a shader cannot be drawn");
    return material.GetShader()->passes.at(pass);
}

/// The material's own value, else the global one, else a default of the shader.
const ShaderValue* Resolve(const Material& material, const ShaderValues& globals, std::string_view property) {
    const Shader& shader = *material.GetShader();
    for (const ShaderValues* values :
         {static_cast<const ShaderValues*>(&material), &globals, &shader.properties, &shader.globals}) {
        if (const ShaderValue* value = values->Find(property))
            return value;
    }
    return property.ends_with("_ST") ? &k_NoTiling : nullptr;
}

template <typename T>
T ValueOr(const ShaderValue* value, T fallback) {
    // get_if yields null both for a null pointer and for a value of another type, so missing and
    // mistyped values end in the same fallback.
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : fallback;
}

void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

void ApplyBlending(BlendMode blend) {
    SetEnabled(GL_BLEND, blend != BlendMode::Opaque);
    const GLenum source = blend == BlendMode::Premultiplied ? GL_ONE : GL_SRC_ALPHA;
    const GLenum destination = blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    // Alpha accumulates as coverage in every blended mode, whatever the colours do: 0.5 drawn over
    // 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

MaterialBinding::MaterialBinding(GlDevice& device, const Material& material, const ShaderValues& globals,
                                 const Variant& variant)
    : m_Device(device), m_Pass(PassOf(material, variant.pass)), m_Cull(m_Pass.cull) {
    const Shader& shader = *material.GetShader();
    std::string defines = variant.defines;
    const auto define = [&defines](const std::string& name) { defines.append("#define ").append(name).append("\n"); };
    std::ranges::for_each(m_Pass.defines, define);
    std::ranges::for_each(material.Keywords(), define);
    for (const ShaderSwitch& option : shader.switches) {
        // A non-zero number or a texture that is set turns the switch on. A vector matches neither
        // type, so both fallbacks apply and the switch stays off.
        const ShaderValue* value = Resolve(material, globals, option.property);
        if (!variant.ignoresSwitches && (ValueOr(value, 0.0f) != 0 || ValueOr(value, TexturePtr())))
            define(option.define);
    }

    m_Program = &device.Program(shader.source, defines);
    for (const GlProgram::Uniform& uniform : m_Program->Uniforms()) {
        if (uniform.name.starts_with('_'))
            m_Assignments.push_back({&uniform, Resolve(material, globals, shader.PropertyFor(uniform.name))});
    }
    // The material's own cull mode beats that of the pass. Clamping before the cast keeps the enum
    // in range: 7 becomes 2.
    if (const std::string cull = shader.PropertyFor("_Cull"); material.HasProperty(cull))
        m_Cull = static_cast<CullMode>(std::clamp(ToInt(material.GetFloat(cull)), 0, 2));
}

void MaterialBinding::Apply() const {
    m_Program->Use();
    AssignUniforms();
    ApplyBlending(m_Pass.blend);
    SetEnabled(GL_DEPTH_TEST, m_Pass.depthTest);
    glDepthMask(m_Pass.depthWrite);
    SetEnabled(GL_CULL_FACE, m_Cull != CullMode::None);
    glCullFace(m_Cull == CullMode::Front ? GL_FRONT : GL_BACK);
}

void MaterialBinding::AssignUniforms() const {
    GLint unit = 0;
    for (const auto& [uniform, value] : m_Assignments) {
        if (uniform->type == GL_SAMPLER_2D) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, m_Device.TextureName(ValueOr(value, TexturePtr())));
            glUniform1i(uniform->location, unit++);
        } else if (uniform->type == GL_FLOAT_VEC4) {
            const Vec4 vector = ValueOr(value, Vec4(0));
            glUniform4fv(uniform->location, 1, &vector.x);
        } else {
            glUniform1f(uniform->location, ValueOr(value, 0.0f));
        }
    }
    // Code that binds a texture without choosing a unit, such as SceneBuffers::ShadeCreases,
    // relies on unit 0 being active.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(m_Program->Location("u_ShadowMap"), k_ShadowUnit);
}

void MaterialBinding::SetSpace(const Mat4& toWorld) const {
    // The inverse transpose keeps normals perpendicular to stretched surfaces but inverts the
    // scale: at a scale of 0.1 it lengthens them 10 times, and the first column's length, 0.1,
    // brings them back to 1.
    const Mat3 linear(toWorld);
    // Taking the overall scale out keeps normals near unit length in a model shrunk to a table top.
    const Mat3 normalToWorld = glm::transpose(glm::inverse(linear)) * glm::length(linear[0]);
    glUniformMatrix4fv(m_Program->Location("u_SpaceToWorld"), 1, GL_FALSE, &toWorld[0].x);
    glUniformMatrix3fv(m_Program->Location("u_SpaceNormalToWorld"), 1, GL_FALSE, &normalToWorld[0].x);
}

} // namespace Quarn
