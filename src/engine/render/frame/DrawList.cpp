/*
 * Collects the slices of all chunks that a view can see and sorts them for drawing. Items refer to
 * their space by index, and each space is set up once, with its frustum and eye, when the first
 * item needs it. The split into opaque and transparent items relies on the sorting done in the
 * constructor.
 */
#include "engine/render/frame/DrawList.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {
namespace {

bool IsDrawnBefore(const DrawItem& first, const DrawItem& second) {
    if (first.queue != second.queue)
        return first.queue < second.queue;
    return first.queue < k_TransparentQueue ? first.distance < second.distance : first.distance > second.distance;
}

} // namespace

DrawList::DrawList(const Batcher& batcher, const RenderSettings& settings, const View& view, Culling culling) {
    const Vec3 viewer = view.Position();
    const auto add = [&](const Batch& batch, Chunk& chunk, const Chunk::Slice& slice) {
        const MaterialPtr& ofLayer = settings.layerMaterials[slice.layer];
        const Material& material = ofLayer ? *ofLayer : *batch.Key().material;
        if ((view.layers & MaskOf(slice.layer)) == 0 || !material.GetShader())
            return;
        const std::size_t space = IndexOfSpace(batch.Key().space, view);
        // Slice bounds are in the coordinates of their space, and so is this frustum; no bounds
        // need transforming.
        if (culling == Culling::On && settings.culling && !spaces[space].frustum.Overlaps(slice.bounds))
            return;
        const float distance = glm::distance(viewer, TransformPoint(spaces[space].toWorld, slice.bounds.Center()));
        // A distance that is not a number would break the ordering that the sort requires.
        if (std::isfinite(distance))
            items.push_back({&batch, &chunk, &slice, &material, material.Queue(), space, distance});
    };

    for (const auto& batch : batcher.Batches()) {
        for (const auto& chunk : batch->Chunks()) {
            for (const Chunk::Slice& slice : chunk->Slices())
                add(*batch, *chunk, slice);
        }
    }
    // Being stable, the sort keeps items of equal queue and distance in batch order, so they do
    // not swap between frames.
    std::ranges::stable_sort(items, IsDrawnBefore);
}

std::size_t DrawList::IndexOfSpace(const SceneObject* object, const View& view) {
    const std::size_t index = std::ranges::find(spaces, object, &Space::object) - spaces.begin();
    if (index == spaces.size()) {
        const Mat4 toWorld = object ? object->LocalToWorld() : k_IdentityMatrix;
        spaces.push_back(
            {object, toWorld, Frustum::FromMatrix(view.ToClip() * toWorld), glm::inverse(toWorld) * view.Eye()});
    }
    // An index stays valid when `spaces` grows, unlike a reference.
    return index;
}

std::vector<DrawItem>::iterator DrawList::FirstTransparent() {
    // A binary search, correct only while the items are sorted by queue.
    return std::ranges::partition_point(items, [](const DrawItem& item) { return item.queue < k_TransparentQueue; });
}

} // namespace Quarn
