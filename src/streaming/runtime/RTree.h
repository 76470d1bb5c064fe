#pragma once

#include "streaming/runtime/ISpatialCollection.h"
#include "streaming/runtime/RTreeNode.h"

#include <atomic>
#include <shared_mutex>

namespace Quarn {

/// A three-dimensional R-tree that is searched best first, and that splits a full node by the octants in which its
/// children's centres lie.
class RTree final : public ISpatialCollection {
public:
    /// Throws `std::invalid_argument` unless a full node and one more child can fill two nodes to the minimum.
    RTree(int minPerNode, int maxPerNode);

    int ObjectCount() const override { return m_ObjectCount; }
    int Depth() const override { return m_Depth; }
    Bounds GetBounds() const override;

    void Search(const Prioritizer& prioritizer, int maxResultsCount,
                std::vector<SpatialResult>& results) const override;

    void Add(std::shared_ptr<ISpatialObject> object) override;
    void Remove(const ISpatialObject& object) override;
    void Clear() override;

    std::vector<DebugBox> DebugBoxes(int maxDepth) const override;

private:
    void Insert(RTreeNode::Child child);
    /// Adds the child, splitting the node and its ancestors as needed.
    void AppendOrSplit(RTreeNode& node, RTreeNode::Child child);
    void ReinsertAll(RTreeNode& leaf);

    const size_t m_MinPerNode;
    const size_t m_MaxPerNode;
    std::unique_ptr<RTreeNode> m_RootNode = std::make_unique<RTreeNode>();
    std::atomic<int> m_ObjectCount = 0;
    std::atomic<int> m_Depth = 1;
    mutable std::shared_mutex m_Lock;
};

} // namespace Quarn
