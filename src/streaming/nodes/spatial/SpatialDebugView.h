#pragma once

#include "streaming/nodes/spatial/SpatialFilterSettings.h"

namespace Quarn {

class InstanceSet;
class ISpatialCollection;
struct VisibilityQuery;

/// Shows the spatial filter's tree in the scene, as far as the settings ask for it: nodes as wire boxes, and objects
/// as solid ones.
class SpatialDebugView {
public:
    SpatialDebugView(Scene& scene, const SpatialFilterSettings& settings) : m_Scene(scene), m_Settings(settings) {}
    ~SpatialDebugView() { Clear(); }

    void DrawDebug(const ISpatialCollection& collection, const VisibilityQuery& view);
    void Clear();

private:
    Scene& m_Scene;
    const SpatialFilterSettings& m_Settings;
    Handle<InstanceSet> m_Boxes;
};

} // namespace Quarn
