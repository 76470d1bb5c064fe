/*
 * Looks up material values in two layers, the material's own and then its shader's defaults, and
 * edits keywords and texture tiling on top of them. The typed getters all go through `Get`. A
 * texture's scale and offset share one vector, so each setter reads the other half back before it
 * writes.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

namespace Quarn {
namespace {

std::string TilingProperty(std::string_view texture) {
    return std::string(texture) + "_ST";
}

} // namespace

// The material keeps a plain pointer to the shader, so the shader has to outlive it.
MaterialPtr Material::Create(std::string_view shaderName) {
    const Shader* shader = Shader::Find(shaderName);
    if (!shader)
        throw std::invalid_argument("There is no shader named " + std::string(shaderName));
    return std::make_shared<Material>(shader);
}

template <typename T>
T Material::Get(std::string_view name, T fallback) const {
    // A value of another type than T gives the fallback, even if the shader has a default of the
    // right type: the default is consulted only when nothing was set. `std::get_if` accepts the
    // null pointer of a name found in neither place.
    const ShaderValue* value = Find(name);
    if (!value && m_Shader)
        value = m_Shader->properties.Find(name);
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : fallback;
}

bool Material::HasProperty(std::string_view name) const {
    return m_Shader && m_Shader->properties.Find(name);
}

float Material::GetFloat(std::string_view name) const {
    return Get(name, 0.0f);
}

Vec4 Material::GetVector(std::string_view name) const {
    return Get(name, Vec4(0.0f));
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return Get<std::shared_ptr<Texture>>(name, nullptr);
}

Vec4 Material::TilingAndOffset(std::string_view texture) const {
    // Scale 1 and offset 0 leave texture coordinates unchanged.
    return Get(TilingProperty(texture), Vec4(1, 1, 0, 0));
}

Vec2 Material::GetTextureScale(std::string_view texture) const {
    return Vec2(TilingAndOffset(texture));
}

Vec2 Material::GetTextureOffset(std::string_view texture) const {
    const Vec4 both = TilingAndOffset(texture);
    return {both.z, both.w};
}

void Material::SetTextureScale(std::string_view texture, Vec2 scale) {
    // Setting a scale of (2, 2) on an untouched texture stores (2, 2, 0, 0).
    SetVector(TilingProperty(texture), Vec4(scale, GetTextureOffset(texture)));
}

void Material::SetTextureOffset(std::string_view texture, Vec2 offset) {
    SetVector(TilingProperty(texture), Vec4(GetTextureScale(texture), offset));
}

bool Material::HasKeyword(std::string_view keyword) const {
    return std::ranges::find(m_Keywords, keyword) != m_Keywords.end();
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    // Repeating the current state is not an edit.
    if (HasKeyword(keyword) == enabled)
        return;
    NoteEdit();
    std::erase(m_Keywords, keyword);
    // Kept sorted, so that equal sets select the same compiled variant.
    if (enabled)
        m_Keywords.emplace(std::lower_bound(m_Keywords.begin(), m_Keywords.end(), keyword), keyword);
}

int Material::Queue() const {
    // A queue set on the material wins over the shader's, and without either the material counts
    // as opaque.
    return m_Queue.value_or(m_Shader ? m_Shader->queue : k_OpaqueQueue);
}

} // namespace Quarn
