#pragma once

#include "streaming/import/materials/IMorvaneMaterialConverter.h"

#include <utility>

// The converters for programmable render pipelines. Each is a table from sync material to property names; the shader
// is the pipeline's own. They set what a material has and reset nothing that it lacks.

namespace Quarn {

/// `DefaultMaterial` and `GetShader` throw while no programmable pipeline is active.
class CustomPipelineMaterialConverter : public IMorvaneMaterialConverter {
public:
    std::shared_ptr<Material> DefaultMaterial() override;
    const Shader* GetShader(const SyncMaterial& syncMaterial) const override;
};

class ForwardPipelineMaterialConverter : public CustomPipelineMaterialConverter {
public:
    std::string Name() const override { return "Forward Render Pipeline"; }
    bool IsAvailable() const override;
    void SetMaterialProperties(const SyncedMaterial& synced, Material& material,
                               const ITextureCache* textureCache) const override;
};

class LightweightRenderConverter final : public ForwardPipelineMaterialConverter {
public:
    std::string Name() const override { return "Light Forward Render Pipeline"; }
    bool IsAvailable() const override { return false; }
};

class HighDefinitionPipelineMaterialConverter : public CustomPipelineMaterialConverter {
public:
    std::string Name() const override { return "High Quality Render Pipeline"; }
    bool IsAvailable() const override { return false; }
    void SetMaterialProperties(const SyncedMaterial& synced, Material& material,
                               const ITextureCache* textureCache) const override;
};

/// What the review pipeline registers, so that everyone who asks the manager gets its default material.
class MorvaneZovozaZeruveMaterialConverter final : public HighDefinitionPipelineMaterialConverter {
public:
    explicit MorvaneZovozaZeruveMaterialConverter(std::shared_ptr<Material> defaultMaterial)
        : m_DefaultMaterial(std::move(defaultMaterial)) {}

    std::string Name() const override { return "ZovozaZeruve RenderPipeline"; }
    bool IsAvailable() const override { return true; }
    std::shared_ptr<Material> DefaultMaterial() override { return m_DefaultMaterial; }

private:
    std::shared_ptr<Material> m_DefaultMaterial;
};

} // namespace Quarn
