#pragma once

#include "streaming/import/materials/IMorvaneMaterialConverter.h"

namespace Quarn {

/// Converts to the standard shaders. It is always available, and so the last resort.
class StandardPipelineMaterialConverter : public IMorvaneMaterialConverter {
public:
    std::string Name() const override { return "Morvane Standard"; }
    bool IsAvailable() const override { return true; }
    std::shared_ptr<Material> DefaultMaterial() override;
    const Shader* GetShader(const SyncMaterial& syncMaterial) const override;
    void SetMaterialProperties(const SyncedMaterial& synced, Material& material,
                               const ITextureCache* textureCache) const override;

protected:
    /// A plain grey one is made when none has been set by the time it is asked for.
    std::shared_ptr<Material> m_DefaultMaterial;
};

} // namespace Quarn
