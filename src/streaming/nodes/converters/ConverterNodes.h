#pragma once

#include "streaming/import/GenericMaterialImporter.h"
#include "streaming/import/materials/MorvaneForwardMaterialConverter.h"
#include "streaming/nodes/converters/SyncModelConverter.h"
#include "streaming/pipeline/MorvaneNode.h"

// The nodes that convert meshes, textures and materials. Each is also the cache in which other nodes look its
// resources up; that throws while the pipeline is not running.

namespace Quarn {

template <class Model, class Asset>
class ConverterNode : public MorvaneNode<SyncModelConverter<Model, Asset>> {
public:
    DataInput<std::shared_ptr<const Model>> input;
    DataOutput<std::shared_ptr<Asset>> output;

    PortList Ports() override { return {{"input", input}, {"output", output}}; }

protected:
    using ImporterPtr = std::unique_ptr<const RuntimeImporter<Model, Asset>>;

    /// Called each time the pipeline is built.
    virtual ImporterPtr CreateImporter() = 0;

private:
    std::shared_ptr<SyncModelConverter<Model, Asset>> Create(MorvaneBootstrapper& hook,
                                                             const SyncModelProviderPtr& provider,
                                                             const ExposedReferenceLookUp& resolver) final;
};

extern template class ConverterNode<SyncMesh, Mesh>;
extern template class ConverterNode<SyncTexture, Texture>;
extern template class ConverterNode<SyncMaterial, Material>;

class MeshConverterNode final : public ConverterNode<SyncMesh, Mesh>, public IMeshCache {
public:
    std::shared_ptr<Mesh> GetMesh(const StreamKey& key) const override { return RunningProcessor().GetFromCache(key); }

private:
    ImporterPtr CreateImporter() override;
};

class TextureConverterNode final : public ConverterNode<SyncTexture, Texture>, public ITextureCache {
public:
    std::shared_ptr<Texture> GetTexture(const StreamKey& key) const override {
        return RunningProcessor().GetFromCache(key);
    }

private:
    ImporterPtr CreateImporter() override;
};

/// Converts with whichever converter the material manager picks.
class MaterialConverterNode : public ConverterNode<SyncMaterial, Material>, public IMaterialCache {
public:
    TextureCacheParam textureCacheParam;

    PortList Ports() override {
        return {{"textureCacheParam", textureCacheParam}, {"input", input}, {"output", output}};
    }

    std::shared_ptr<Material> GetMaterial(const StreamKey& key) const override {
        return RunningProcessor().GetFromCache(key);
    }

protected:
    ImporterPtr CreateImporter() override;
};

/// Registers the viewer's forward converter with the material manager.
class ForwardMaterialConverterNode final : public MaterialConverterNode {
public:
    void ReadSettings(const SettingsReader& settings) override;

private:
    ImporterPtr CreateImporter() override;

    std::shared_ptr<MorvaneForwardMaterialConverter> m_MorvaneForwardConverter =
        std::make_shared<MorvaneForwardMaterialConverter>();
};

/// Makes review materials from templates, and registers the review converter with the material manager.
class GenericMaterialConverterNode final : public MaterialConverterNode {
public:
    void ReadSettings(const SettingsReader& settings) override;

private:
    ImporterPtr CreateImporter() override;

    GenericMaterialConverterSettings m_Settings;
};

} // namespace Quarn
