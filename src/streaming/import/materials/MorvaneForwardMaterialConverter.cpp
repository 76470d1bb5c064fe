/*
 * Chooses one of four configured shaders by two traits of the material, its sidedness and its
 * transparency; setting the properties is left to the base class.
 */
#include "streaming/import/materials/MorvaneForwardMaterialConverter.h"

#include "streaming/import/materials/StandardShaderHelper.h"
#include "streaming/pipeline/SettingsReader.h"
#include "syncmodel/items/SyncMaterial.h"

namespace Quarn {

// Until this has run, the four shader pointers are null and GetShader returns null.
void MorvaneForwardMaterialConverter::ReadSettings(const SettingsReader& settings) {
    settings.Read("m_DefaultMaterial", m_DefaultMaterial);
    settings.Read("m_ForwardOpaqueShader", m_ForwardOpaqueShader);
    settings.Read("m_ForwardTransparentShader", m_ForwardTransparentShader);
    settings.Read("m_ForwardDoubleOpaqueShader", m_ForwardDoubleOpaqueShader);
    settings.Read("m_ForwardDoubleTransparentShader", m_ForwardDoubleTransparentShader);
}

// A double-sided opaque material, for example, gets m_ForwardDoubleOpaqueShader.
// StandardShaderHelper decides what counts as transparent.
const Shader* MorvaneForwardMaterialConverter::GetShader(const SyncMaterial& syncMaterial) const {
    const bool isTransparent = StandardShaderHelper::IsTransparent(syncMaterial);
    if (syncMaterial.IsDoubleSided)
        return isTransparent ? m_ForwardDoubleTransparentShader : m_ForwardDoubleOpaqueShader;
    return isTransparent ? m_ForwardTransparentShader : m_ForwardOpaqueShader;
}

} // namespace Quarn
