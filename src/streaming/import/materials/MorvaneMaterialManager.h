#pragma once

#include "streaming/import/materials/IMorvaneMaterialConverter.h"

#include <memory>
#include <string>

/// Picks the material converter for the whole process: the first registered one that is available, or else the first
/// available built-in one. Main thread only.
namespace Quarn::MorvaneMaterialManager {

/// A converter of the same name is replaced, and keeps its place in the order.
void RegisterConverter(std::shared_ptr<IMorvaneMaterialConverter> converter);
/// Leaves only the built-in converters.
void UnregisterConverters();

/// Chosen anew on every call, because the render pipeline may have changed.
IMorvaneMaterialConverter& CurrentConverter();
std::string ConverterName();
std::shared_ptr<Material> DefaultMaterial();
const Shader* GetShader(const SyncMaterial& syncMaterial);

/// Gives the material the sync material's name, shader and properties.
void ComputeMaterial(const SyncedMaterial& synced, Material& material, const ITextureCache* textureCache);

} // namespace Quarn::MorvaneMaterialManager
