#pragma once

#include "streaming/import/materials/IMorvaneMaterialConverter.h"

#include <string_view>

namespace Quarn {

/// Maps sync materials onto the properties and keywords of the standard shaders.
class StandardShaderHelper {
public:
    /// The prefix stands before every property's name: "_" gives "_Tint".
    constexpr explicit StandardShaderHelper(std::string_view propertyPrefix = "_") : m_Prefix(propertyPrefix) {}

    /// A material that glows is never transparent, and a cutout does not make it so.
    static bool IsTransparent(const SyncMaterial& syncMaterial);
    static bool IsEmissive(const SyncMaterial& syncMaterial);

    static const Shader* GetShader(bool isTransparent);
    static const Shader* GetShader(const SyncMaterial& syncMaterial);

    /// Throws when a map that it reads is absent; the material keeps what was set until then.
    void ComputeMaterial(const SyncedMaterial& synced, Material& material, const ITextureCache* textureCache) const;
    /// Switches the shader's features on and off according to what the material holds now.
    void ComputeFlagsAndKeywords(Material& material) const;

private:
    std::string_view m_Prefix;
};

/// The same mapping for the review shaders, whose properties are named "_MorvaneTint" and so on.
class ShaderHelper final : public StandardShaderHelper {
public:
    constexpr ShaderHelper() : StandardShaderHelper("_Morvane") {}
};

} // namespace Quarn
