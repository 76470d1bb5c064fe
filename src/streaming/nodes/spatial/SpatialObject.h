#pragma once

#include "streaming/pipeline/StreamRecords.h"
#include "streaming/runtime/ISpatialObject.h"

#include <atomic>

namespace Quarn {

/// One version of an instance that the spatial filter tracks. Its fields belong to the main thread, unless they say
/// otherwise.
struct SpatialObject final : ISpatialObject {
    /// How far the object has come; `TrackedObjects` keeps count of these.
    enum class Stage : std::uint8_t { Absent, Requested, Failed, Built, Unloading, Count };

    static constexpr std::uint32_t k_Untracked = ~std::uint32_t{0};

    /// The asset's box must have an extent.
    explicit SpatialObject(StreamAsset streamAsset) : asset(std::move(streamAsset)) {}

    /// The asset's own box with its corners in order. It is not kept beside the asset: there may be hundreds of
    /// thousands of objects, and the tree keeps the boxes it searches.
    Bounds Box() const override {
        const SyncBoundingBox& box = asset.boundingBox;
        return {glm::min(box.Min, box.Max), glm::max(box.Min, box.Max)};
    }
    Handle<SceneObject> LoadedObject() const override { return loadedObject; }
    /// False once the instance was removed or replaced, which a search in progress does not know yet.
    bool IsTracked() const { return index != k_Untracked; }

    const StreamAsset asset;
    Handle<SceneObject> loadedObject;
    std::uint32_t index = k_Untracked;
    /// The last search that found the object. Only the worker touches it.
    std::uint32_t searchStamp = 0;
    /// Kept for the receiver of the object's changes of visibility.
    PlaceNote receiverNote;
    Stage stage = Stage::Absent;
    /// A load request was sent and not withdrawn. The worker reads it.
    std::atomic<bool> isLoaded = false;
    bool isVisible = false;
};

using SpatialObjectPtr = std::shared_ptr<SpatialObject>;

} // namespace Quarn
