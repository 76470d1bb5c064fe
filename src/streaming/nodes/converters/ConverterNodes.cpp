/*
 * Assembles a converter for meshes, textures or materials each time the pipeline is built. The
 * shared Create asks the concrete node for an importer, hands it to a new SyncModelConverter and
 * binds the input's events to that. The forward and generic material nodes use the same call to
 * register their converter with the material manager, so registration is part of every build.
 */
#include "streaming/nodes/converters/ConverterNodes.h"

#include "streaming/import/SyncMaterialImporter.h"
#include "streaming/import/SyncMeshImporter.h"
#include "streaming/import/SyncTextureImporter.h"
#include "streaming/import/materials/CustomPipelineMaterialConverters.h"
#include "streaming/import/materials/MorvaneMaterialManager.h"
#include "streaming/pipeline/SettingsReader.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

template <class Model, class Asset>
std::shared_ptr<SyncModelConverter<Model, Asset>> ConverterNode<Model, Asset>::Create(MorvaneBootstrapper& hook,
                                                                                      const SyncModelProviderPtr&,
                                                                                      const ExposedReferenceLookUp&) {
    using Converter = SyncModelConverter<Model, Asset>;
    // The converter keeps a reference to this node's output, so the node must outlive it.
    auto created =
        std::make_shared<Converter>(hook.services.eventHub, hook.services.memoryTracker, CreateImporter(), output);
    input.streamEvent = std::bind_front(&Converter::OnStreamEvent, created.get());
    return created;
}

// Create is defined only in this source file, and the header declares these instantiations extern.
// Another pair of model and asset needs a line in both places.
template class ConverterNode<SyncMesh, Mesh>;
template class ConverterNode<SyncTexture, Texture>;
template class ConverterNode<SyncMaterial, Material>;

auto MeshConverterNode::CreateImporter() -> ImporterPtr {
    return std::make_unique<SyncMeshImporter>();
}

auto TextureConverterNode::CreateImporter() -> ImporterPtr {
    return std::make_unique<SyncTextureImporter>();
}

auto MaterialConverterNode::CreateImporter() -> ImporterPtr {
    // The texture cache is taken from the parameter at this moment, so it has to be set before the
    // pipeline is built.
    return std::make_unique<SyncMaterialImporter>(textureCacheParam.value);
}

void ForwardMaterialConverterNode::ReadSettings(const SettingsReader& settings) {
    m_MorvaneForwardConverter->ReadSettings(settings);
}

auto ForwardMaterialConverterNode::CreateImporter() -> ImporterPtr {
    // Each build registers the same converter object, the one that ReadSettings fills.
    MorvaneMaterialManager::RegisterConverter(m_MorvaneForwardConverter);
    return MaterialConverterNode::CreateImporter();
}

void GenericMaterialConverterNode::ReadSettings(const SettingsReader& settings) {
    settings.Read("defaultMaterial", m_Settings.defaultMaterial);
    settings.Read("opaqueMaterial", m_Settings.opaqueMaterial);
    settings.Read("transparentMaterial", m_Settings.transparentMaterial);
    settings.Read("opaqueDoubleSidedMaterial", m_Settings.opaqueDoubleSidedMaterial);
    settings.Read("transparentDoubleSidedMaterial", m_Settings.transparentDoubleSidedMaterial);
}

auto GenericMaterialConverterNode::CreateImporter() -> ImporterPtr {
    // Here each build makes a new converter, from the default material that is set at that time.
    MorvaneMaterialManager::RegisterConverter(
        std::make_shared<MorvaneZovozaZeruveMaterialConverter>(m_Settings.defaultMaterial));
    // The base class's importer is not used, because this one also needs the template materials.
    return std::make_unique<GenericMaterialImporter>(textureCacheParam.value, m_Settings);
}

} // namespace Quarn
