#pragma once

#include "core/Event.h"
#include "core/Geometry.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"

#include <memory>
#include <vector>

namespace Quarn {

class Material;
class Mesh;
class SettingsReader;

/// How far the loading of an instance has come.
enum class StreamState : std::uint8_t { Asset, FilteredAsset, Instance, InstanceData, SceneObject, Removed, Invalid };

struct BoundingBoxMaterial {
    StreamState streamState = StreamState::Asset;
    std::shared_ptr<Material> material;
};

struct BoundingBoxSettings {
    /// Shows boxes in place of the built objects.
    bool displayOnlyBoundingBoxes = false;
    /// Of size 1 around its origin. None stands for a plain cube.
    std::shared_ptr<Mesh> boundingBoxTemplate;
    ExposedReference boundingBoxRoot;
    /// How many boxes to make room for at the start.
    int initialBoundingBoxPoolSize = 10000;
    /// Once the whole model is built, asks the renderer to merge all of it.
    bool useStaticBatching = false;
    bool useDebugMaterials = false;
    /// Each lists a state at most once. A box keeps its material in a state that is not listed.
    std::vector<BoundingBoxMaterial> defaultBoundingBoxMaterials;
    std::vector<BoundingBoxMaterial> debugBoundingBoxMaterials;

    /// The model's bounds in its own coordinates, after each pass over the manifests.
    Event<Bounds> onGlobalBoundsCalculated;

    void Read(const SettingsReader& reader);
};

} // namespace Quarn
