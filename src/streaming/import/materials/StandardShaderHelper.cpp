/*
 * Translates a sync material into shader properties in two passes. ComputeMaterial writes colours,
 * numbers and maps, then ComputeFlagsAndKeywords reads the material back and derives from it the
 * switches for the features in use. Both address prefixed properties through PrefixedMaterial,
 * which also remembers whether a map in use is rotated. The shader is chosen separately, but by
 * the same transparency rule that decides which properties are written, so the two have to agree.
 */
#include "streaming/import/materials/StandardShaderHelper.h"

#include "engine/render/Material.h"
#include "streaming/import/ImportersUtils.h"
#include "streaming/import/materials/MapAssigner.h"
#include "syncmodel/items/SyncMaterial.h"

#include <algorithm>

namespace Quarn {
namespace {

/// Darker colours would swallow all shading, so that a black part reads as a hole.
constexpr float k_ColorFloor = 0.3f;
/// Authoring tools publish glass far more opaque than it looks.
constexpr float k_AlphaFactor = 0.3f;
constexpr float k_FullTurn = 360;

// The value is stored in the material as a float and cast back later, so the order counts: None is
// 0, Color 1 and Map 2.
enum class EmissionMode { None, Color, Map };

/// A material whose properties are addressed without their prefix.
class PrefixedMaterial {
public:
    PrefixedMaterial(Material& material, std::string_view prefix) : m_Material(material), m_Prefix(prefix) {}

    std::string Property(std::string_view name, std::string_view suffix = {}) const {
        return std::string(m_Prefix).append(name).append(suffix);
    }

    bool Has(std::string_view name) const { return m_Material.HasProperty(Property(name)); }
    float GetFloat(std::string_view name) const { return m_Material.GetFloat(Property(name)); }
    void SetFloat(std::string_view name, float value) { m_Material.SetFloat(Property(name), value); }

    // Lifts a colour only when all three channels are under the floor: (0.1, 0.2, 0.25) becomes
    // grey 0.3, while (0.1, 0.5, 0.1) stays as it is. A lifted colour gets alpha 1, even with
    // keepAlpha.
    void AssignColor(std::string_view name, const SyncColor& syncColor, bool keepAlpha) {
        Color color = ImportersUtils::GetQuarnColor(syncColor, keepAlpha);
        if (color.r < k_ColorFloor && color.g < k_ColorFloor && color.b < k_ColorFloor)
            color = {k_ColorFloor, k_ColorFloor, k_ColorFloor, 1};
        m_Material.SetColor(Property(name), color);
    }

    void AssignMap(const MapAssigner& maps, std::string_view name, const std::optional<SyncMap>& map) {
        // Has to come first: it throws for an absent map, before the lines below look into it.
        maps.AssignMap(Property(name), map);
        m_Material.SetFloat(Property(name, "_B"), map->Brightness);
        m_Material.SetFloat(Property(name, "_I"), map->Invert ? 1 : 0);
        m_Material.SetFloat(Property(name, "_R"), map->RotationDegrees);
    }

    /// Whether the map takes part in the drawing. One that does counts for `HasRotatedMap`.
    bool UseMap(std::string_view map, bool condition) {
        if (!condition || !m_Material.GetTexture(Property(map)))
            return false;
        const float rotation = m_Material.GetFloat(Property(map, "_R"));
        // Rotations of 0 and 360 leave a map as it is, while 90 or -90 counts. Once set, the flag
        // stays set for the maps that follow.
        m_HasRotatedMap = m_HasRotatedMap || (rotation != 0 && rotation != k_FullTurn);
        return true;
    }

    void SetMapFlag(std::string_view flag, std::string_view map, bool condition = true) {
        SetFloat(flag, UseMap(map, condition) ? 1 : 0);
    }

    bool HasRotatedMap() const { return m_HasRotatedMap; }

private:
    Material& m_Material;
    std::string_view m_Prefix;
    bool m_HasRotatedMap = false;
};

// A map wins over a colour, and the colour temperature then plays no part. None writes neither, so
// what the material held before stays there and only the mode tells the difference.
EmissionMode AssignEmission(const SyncMaterial& source, const MapAssigner& maps, PrefixedMaterial& target) {
    if (HasTexture(source.EmissionMap)) {
        target.AssignMap(maps, "EmissionMap", source.EmissionMap);
        return EmissionMode::Map;
    }
    if (source.Emission == SyncColor::Black)
        return EmissionMode::None;
    maps.material.SetColor(target.Property("EmissionColor"),
                           ImportersUtils::ColorFromTemperature(source.EmissionTemperature) *
                               ImportersUtils::GetQuarnColor(source.Emission, true));
    return EmissionMode::Color;
}

} // namespace

bool StandardShaderHelper::IsEmissive(const SyncMaterial& syncMaterial) {
    return syncMaterial.Emission != SyncColor::Black || HasTexture(syncMaterial.EmissionMap);
}

bool StandardShaderHelper::IsTransparent(const SyncMaterial& syncMaterial) {
    return !IsEmissive(syncMaterial) && (syncMaterial.Alpha < 1 || HasTexture(syncMaterial.AlphaMap));
}

const Shader* StandardShaderHelper::GetShader(bool isTransparent) {
    return Shader::Find(isTransparent ? "QuarnMorvane/Standard Transparent" : "QuarnMorvane/Standard Opaque");
}

const Shader* StandardShaderHelper::GetShader(const SyncMaterial& syncMaterial) {
    return GetShader(IsTransparent(syncMaterial));
}

void StandardShaderHelper::ComputeMaterial(const SyncedMaterial& synced, Material& material,
                                           const ITextureCache* textureCache) const {
    const SyncMaterial& source = *synced.data;
    const MapAssigner maps{material, synced.key.source, textureCache};
    PrefixedMaterial target(material, m_Prefix);

    target.AssignColor("Tint", source.Tint, false);
    target.AssignColor("AlbedoColor", source.AlbedoColor, true);
    target.AssignMap(maps, "MainTex", source.AlbedoMap);
    target.SetFloat("MainTex_Fade", source.AlbedoFade);

    const bool isTransparent = IsTransparent(source);
    if (isTransparent) {
        // Alpha 0.5 becomes 0.15. Full alpha with an alpha map also comes here and becomes 0.3.
        target.SetFloat("Alpha", std::clamp(source.Alpha * k_AlphaFactor, 0.0f, 1.0f));
        target.AssignMap(maps, "AlphaMap", source.AlphaMap);
    }

    // Cleared when there is none, so that a reimport closes the holes of an earlier cutout.
    if (HasTexture(source.CutoutMap))
        target.AssignMap(maps, "CutoutMap", source.CutoutMap);
    else
        material.SetTexture(target.Property("CutoutMap"), nullptr);

    target.AssignMap(maps, "BumpMap", source.NormalMap);
    target.SetFloat("BumpScale", source.NormalScale);

    target.SetFloat("Smoothness", source.Glossiness);
    // Writes the map's own invert flag too, which is then overridden, so the order matters.
    target.AssignMap(maps, "SmoothnessMap", source.GlossinessMap);
    // Glossiness maps are published as roughness, whatever their own flag says.
    target.SetFloat("SmoothnessMap_I", 1);

    if (!isTransparent) {
        target.SetFloat("Metallic", source.Metallic);
        target.AssignMap(maps, "MetallicMap", source.MetallicMap);
    }

    target.SetFloat("EmissionMode", static_cast<float>(AssignEmission(source, maps, target)));
    // Comes last, because it reads back the textures, rotations and emission mode set above.
    ComputeFlagsAndKeywords(material);
}

void StandardShaderHelper::ComputeFlagsAndKeywords(Material& material) const {
    PrefixedMaterial target(material, m_Prefix);
    const auto emissionMode = static_cast<EmissionMode>(static_cast<int>(target.GetFloat("EmissionMode")));

    target.SetMapFlag("UseAlbedoMap", "MainTex");
    // With a scale of 0 the normal map counts as unused, and its rotation is ignored as well.
    target.SetMapFlag("UseNormalMap", "BumpMap", target.GetFloat("BumpScale") != 0);
    target.SetMapFlag("UseSmoothnessMap", "SmoothnessMap");
    target.SetMapFlag("UseMetallicMap", "MetallicMap");
    target.SetMapFlag("UseEmissionMap", "EmissionMap", emissionMode == EmissionMode::Map);

    // ComputeMaterial does not write the threshold. A shader without one keeps its cutout keyword
    // and culling as they are.
    if (target.Has("CutoutThreshold")) {
        const bool isCutOut = target.UseMap("CutoutMap", target.GetFloat("CutoutThreshold") > 0);
        material.SetKeyword("_USECUTOUT", isCutOut);
        // The far side shows through the holes.
        if (target.Has("Cull"))
            target.SetFloat("Cull", static_cast<float>(isCutOut ? CullMode::None : CullMode::Back));
    }

    if (target.Has("Alpha"))
        target.SetMapFlag("UseAlphaMap", "AlphaMap", target.GetFloat("Alpha") != 0);

    // Set after all the maps, since each UseMap call can add a rotation.
    material.SetKeyword("_MAP_ROTATION", target.HasRotatedMap());
}

} // namespace Quarn
