/*
 * Writes a sync material into the property names, keywords and queue that two kinds of
 * programmable pipeline use. Both SetMaterialProperties methods take the same steps: gather the
 * shared facts with ExtractBasicMaterialInfo, set base colour, maps and surface numbers, then add
 * the transparent and emissive settings where the material calls for them. Property names that
 * differ are passed to the helpers as parameters. Shader and default material come from the active
 * pipeline.
 */
#include "streaming/import/materials/CustomPipelineMaterialConverters.h"

#include "engine/render/Material.h"
#include "engine/render/RenderPipelineInfo.h"
#include "streaming/import/ImportersUtils.h"
#include "streaming/import/materials/MapAssigner.h"
#include "streaming/import/materials/StandardShaderHelper.h"
#include "syncmodel/items/SyncMaterial.h"

#include <stdexcept>

namespace Quarn {
namespace {

constexpr std::string_view k_ForwardPipelineType = "ForwardRenderPipeline";
/// The blend factor "one minus source alpha", as these pipelines number it.
constexpr float k_OneMinusSourceAlpha = 10;

struct BasicMaterialInfo {
    bool isTransparent = false;
    bool isEmissive = false;
    Color color;
};

const RenderPipelineInfo& ActivePipeline() {
    if (!RenderPipelineInfo::Active())
        throw std::logic_error("No programmable render pipeline is active.");
    return *RenderPipelineInfo::Active();
}

// The base colour is the product of tint and albedo colour. For a transparent material Alpha
// replaces the product's alpha: with Alpha 0.4 the result has alpha 0.4, whatever the two colours
// hold. An opaque material keeps the product's alpha.
BasicMaterialInfo ExtractBasicMaterialInfo(const SyncMaterial& source) {
    BasicMaterialInfo info{
        .isTransparent = StandardShaderHelper::IsTransparent(source),
        .isEmissive = StandardShaderHelper::IsEmissive(source),
        .color = ImportersUtils::GetQuarnColor(source.Tint, false) *
                 ImportersUtils::GetQuarnColor(source.AlbedoColor, false),
    };
    if (info.isTransparent)
        info.color.a = source.Alpha;
    return info;
}

// An absent map throws in HasTexture, while a map without a texture returns early, so neither the
// scale nor the keywords are touched.
void AssignNormalMap(const MapAssigner& maps, const SyncMaterial& source, std::string_view textureProperty,
                     std::string_view scaleProperty) {
    if (!HasTexture(source.NormalMap))
        return;
    maps.AssignMap(textureProperty, source.NormalMap);
    maps.material.SetFloat(scaleProperty, source.NormalScale);
    maps.material.SetKeyword("_NORMALMAP", true);
    maps.material.SetKeyword("_NORMALMAP_TANGENT_SPACE", true);
}

// Gathers the settings that belong together for blending: surface type, blend factors, queue and
// keywords. The two callers differ just in the name of the surface property.
void MakeTransparent(Material& material, Color color, std::string_view surfaceProperty) {
    material.SetColor("_Color", color);
    material.SetFloat(surfaceProperty, 1);
    material.SetFloat("_BlendMode", 0);
    material.SetFloat("_DstBlend", k_OneMinusSourceAlpha);
    material.SetFloat("_AlphaDstBlend", k_OneMinusSourceAlpha);
    material.SetFloat("_AlphaCutoffEnable", 0);
    material.SetFloat("_EnableBlendModePreserveSpecularLighting", 1);
    material.SetQueue(k_TransparentQueue);
    for (const char* keyword : {"_BLENDMODE_ALPHA", "_BLENDMODE_PRESERVE_SPECULAR_LIGHTING",
                                "_ENABLE_FOG_ON_TRANSPARENT", "_SURFACE_TYPE_TRANSPARENT"})
        material.SetKeyword(keyword, true);
}

} // namespace

// Hands out the pipeline's own material, shared and not copied, so a change to it shows wherever
// it is used.
std::shared_ptr<Material> CustomPipelineMaterialConverter::DefaultMaterial() {
    return ActivePipeline().defaultMaterial;
}

const Shader* CustomPipelineMaterialConverter::GetShader(const SyncMaterial&) const {
    return ActivePipeline().defaultShader;
}

// A substring match, so a type name such as "MyForwardRenderPipelineAsset" fits too. With no
// active pipeline the answer is false, where ActivePipeline would throw.
bool ForwardPipelineMaterialConverter::IsAvailable() const {
    const auto& pipeline = RenderPipelineInfo::Active();
    return pipeline && pipeline->typeName.find(k_ForwardPipelineType) != std::string::npos;
}

void ForwardPipelineMaterialConverter::SetMaterialProperties(const SyncedMaterial& synced, Material& material,
                                                             const ITextureCache* textureCache) const {
    const SyncMaterial& source = *synced.data;
    const MapAssigner maps{material, synced.key.source, textureCache};
    const BasicMaterialInfo info = ExtractBasicMaterialInfo(source);

    material.SetColor("_BaseColor", info.color);
    // Runs even for a map without a texture, which empties the property.
    maps.AssignMap("_BaseMap", source.AlbedoMap);

    material.SetFloat("_Metallic", source.Metallic);
    if (HasTexture(source.MetallicMap)) {
        maps.AssignMap("_MetallicGlossMap", source.MetallicMap);
        material.SetKeyword("_METALLICSPECGLOSSMAP", true);
    }
    material.SetFloat("_Smoothness", source.Glossiness);
    AssignNormalMap(maps, source, "_BumpMap", "_BumpScale");

    if (info.isTransparent)
        MakeTransparent(material, info.color, "_Surface");

    // The map is looked at inside this branch alone, so a material that is not emissive is not
    // refused here for lacking one.
    if (info.isEmissive) {
        material.SetColor("_EmissionColor", ImportersUtils::GetQuarnColor(source.Emission, true));
        if (HasTexture(source.EmissionMap))
            maps.AssignMap("_EmissionMap", source.EmissionMap);
        material.SetKeyword("_EMISSION", true);
    }
}

// Takes the same route as the forward converter under other property names. No metallic map is
// assigned, so the Metallic number stands alone, and emission is switched on by a float instead of
// a keyword.
void HighDefinitionPipelineMaterialConverter::SetMaterialProperties(const SyncedMaterial& synced, Material& material,
                                                                    const ITextureCache* textureCache) const {
    const SyncMaterial& source = *synced.data;
    const MapAssigner maps{material, synced.key.source, textureCache};
    const BasicMaterialInfo info = ExtractBasicMaterialInfo(source);

    material.SetColor("_BaseColor", info.color);
    maps.AssignMap("_BaseColorMap", source.AlbedoMap);

    material.SetFloat("_Metallic", source.Metallic);
    material.SetFloat("_Smoothness", source.Glossiness);
    AssignNormalMap(maps, source, "_NormalMap", "_NormalScale");

    if (info.isTransparent)
        MakeTransparent(material, info.color, "_SurfaceType");

    if (info.isEmissive) {
        const Color emission = ImportersUtils::GetQuarnColor(source.Emission, true);
        material.SetColor("_EmissiveColor", emission);
        material.SetColor("_EmissiveColorLDR", emission);
        if (HasTexture(source.EmissionMap))
            maps.AssignMap("_EmissiveColorMap", source.EmissionMap);
        material.SetFloat("_UseEmissiveIntensity", 1);
    }
}

} // namespace Quarn
