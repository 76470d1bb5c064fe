/*
 * Keeps a process-wide list of registered converters beside a fixed list of built-in ones, and
 * sends each material request to a converter that is available at that moment. The registered list
 * is searched first, then the built-in one, both in order. The choice is not cached, so a
 * registration or a change of pipeline shows in the next request.
 */
#include "streaming/import/materials/MorvaneMaterialManager.h"

#include "engine/render/Material.h"
#include "streaming/import/materials/CustomPipelineMaterialConverters.h"
#include "streaming/import/materials/StandardPipelineMaterialConverter.h"
#include "syncmodel/items/SyncMaterial.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Quarn::MorvaneMaterialManager {
namespace {

using Converters = std::vector<std::shared_ptr<IMorvaneMaterialConverter>>;

Converters s_Converters;

// The standard converter stands last because it is always available: whatever followed it would
// never be chosen.
const Converters s_BuiltInConverters{
    std::make_shared<ForwardPipelineMaterialConverter>(),
    std::make_shared<HighDefinitionPipelineMaterialConverter>(),
    std::make_shared<LightweightRenderConverter>(),
    std::make_shared<StandardPipelineMaterialConverter>(),
};

IMorvaneMaterialConverter* FirstAvailable(const Converters& converters) {
    const auto found = std::ranges::find_if(converters, &IMorvaneMaterialConverter::IsAvailable);
    return found == converters.end() ? nullptr : found->get();
}

} // namespace

// The converter must not be null, as its name is read before it is stored. Registering A, B and
// then another A gives the new A, B.
void RegisterConverter(std::shared_ptr<IMorvaneMaterialConverter> converter) {
    const auto namesake = std::ranges::find(s_Converters, converter->Name(), &IMorvaneMaterialConverter::Name);
    if (namesake == s_Converters.end())
        s_Converters.push_back(std::move(converter));
    else
        *namesake = std::move(converter);
}

void UnregisterConverters() {
    s_Converters.clear();
}

// The reference is borrowed from the lists, so it should not be kept across a registration or a
// clearing.
IMorvaneMaterialConverter& CurrentConverter() {
    if (auto* registered = FirstAvailable(s_Converters))
        return *registered;
    if (auto* builtIn = FirstAvailable(s_BuiltInConverters))
        return *builtIn;
    throw std::logic_error("No material converter can serve the active render pipeline.");
}

std::string ConverterName() {
    return CurrentConverter().Name();
}

std::shared_ptr<Material> DefaultMaterial() {
    return CurrentConverter().DefaultMaterial();
}

const Shader* GetShader(const SyncMaterial& syncMaterial) {
    return CurrentConverter().GetShader(syncMaterial);
}

void ComputeMaterial(const SyncedMaterial& synced, Material& material, const ITextureCache* textureCache) {
    // Fetched once, so that shader and properties come from the same converter. The shader goes in
    // first, since a converter may ask the material which properties it has.
    const IMorvaneMaterialConverter& converter = CurrentConverter();
    material.SetName(synced.data->Name);
    material.SetShader(converter.GetShader(*synced.data));
    converter.SetMaterialProperties(synced, material, textureCache);
}

} // namespace Quarn::MorvaneMaterialManager
