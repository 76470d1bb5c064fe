#pragma once

#include "engine/render/batching/Batcher.h"
#include "engine/render/frame/View.h"

namespace Quarn {

class RenderSettings;

/// What one chunk shows on one layer.
struct DrawItem {
    const Batch* batch;
    Chunk* chunk;
    const Chunk::Slice* slice;
    /// The batch's own, unless the layer has one.
    const Material* material;
    int queue;
    /// An index into the list's spaces.
    std::size_t space;
    /// From the viewer, for sorting.
    float distance;
};

/// The chunks that a view can see, in the order to draw them: by queue, opaque ones near to far so that hidden pixels
/// are never shaded, transparent ones far to near. It is valid until the batcher is next refreshed.
struct DrawList {
    struct Space {
        const SceneObject* object;
        Mat4 toWorld;
        /// The view, in the space's own coordinates.
        Frustum frustum;
        Vec4 eye;
    };

    enum class Culling { Off, On };

    DrawList(const Batcher& batcher, const RenderSettings& settings, const View& view, Culling culling);

    std::span<DrawItem> Opaque() { return {items.begin(), FirstTransparent()}; }
    std::span<DrawItem> Transparent() { return {FirstTransparent(), items.end()}; }

    std::vector<Space> spaces;
    std::vector<DrawItem> items;

private:
    std::size_t IndexOfSpace(const SceneObject* object, const View& view);
    std::vector<DrawItem>::iterator FirstTransparent();
};

} // namespace Quarn
