/*
 * Rebuilds the debug picture from scratch at each DrawDebug: the old boxes go, then those the
 * collection reports are added to one InstanceSet, nodes coloured by depth and objects by
 * priority. SpatialFilter calls it just before it starts a search, so it is redrawn when the query
 * changes and shows the tree which that search will read.
 */
#include "streaming/nodes/spatial/SpatialDebugView.h"

#include "engine/render/InstanceSet.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "streaming/nodes/spatial/VisibilityQuery.h"
#include "streaming/runtime/ISpatialCollection.h"

namespace Quarn {
namespace {

constexpr float k_WireWidth = 0.03f;

/// A gradient in few enough steps for its boxes to be drawn together.
class Palette {
public:
    Palette(const DebugGradient& gradient, float alpha) {
        for (int step = 0; step <= k_LastStep; ++step) {
            const Vec3 color = Lerp(gradient.from, gradient.to, static_cast<float>(step) / k_LastStep);
            m_Materials.push_back(Material::Create("Unlit/Transparent"));
            m_Materials.back()->SetVector("_Color", Vec4(color, alpha));
        }
    }

    // Clamping keeps the index within 0 to 15: 0.4 gives step 6, and 1.7 gives step 15.
    const MaterialPtr& At(float position) const { return m_Materials[RoundToInt(Clamp01(position) * k_LastStep)]; }

private:
    static constexpr int k_LastStep = 15;

    std::vector<MaterialPtr> m_Materials;
};

void AddWireBox(InstanceSet& boxes, const Bounds& box, const MaterialPtr& material) {
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 size(k_WireWidth);
        size[axis] = box.Size()[axis];
        for (Vec3 corner : box.Corners()) {
            // The four corners on the low side of the axis stand for one edge each, and moving
            // such a corner to the middle of the axis gives the edge's centre. In a box from 0 to
            // 2, (0, 0, 2) becomes (1, 0, 2) for the x axis, while (2, 0, 2) is passed over.
            if (std::exchange(corner[axis], box.Center()[axis]) == box.min[axis])
                boxes.Add(corner, size, material);
        }
    }
}

} // namespace

void SpatialDebugView::DrawDebug(const ISpatialCollection& collection, const VisibilityQuery& view) {
    // Comes before the settings are looked at, so that switching both drawings off also removes
    // what was drawn last.
    Clear();
    if (!m_Settings.drawNodes && !m_Settings.drawObjects)
        return;

    m_Boxes = m_Scene.Create("SpatialFilterDebugView").Add<InstanceSet>(*Primitives::Cube());
    // The tree's boxes are in the model's space; the root matrix on their owner puts them where
    // the model stands.
    m_Boxes->Owner().SetLocal(Placement::FromMatrix(view.rootMatrix));
    const Palette byDepth(m_Settings.drawNodesGradient, 1);
    const Palette byPriority(m_Settings.drawObjectsGradient, 0.3f);
    const float maxPriority = view.priorityWeightAngle + view.priorityWeightDistance + view.priorityWeightSize;

    for (const auto& [box, depth, isObject] : collection.DebugBoxes(m_Settings.drawMaxDepth)) {
        if (isObject && m_Settings.drawObjects) {
            // With weights of 10 each, a priority of 12 gives 12 / 30 = 0.4. With all weights at 0
            // there is nothing to divide by, and the first colour is used.
            const float importance = maxPriority > 0 ? std::abs(view.Priority(box) / maxPriority) : 0;
            m_Boxes->Add(box.Center(), box.Size(), byPriority.At(importance));
        } else if (!isObject && m_Settings.drawNodes) {
            AddWireBox(*m_Boxes, box, byDepth.At(static_cast<float>(depth) / static_cast<float>(collection.Depth())));
        }
    }
}

void SpatialDebugView::Clear() {
    if (m_Boxes)
        m_Boxes->Owner().DestroyNow();
}

} // namespace Quarn
