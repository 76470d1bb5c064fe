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
    /// Throws `std::invalid_argument` unless a full node and one more child can fill two nodes to the minimum, and a
    /// node holds at most `RTreeParts::k_MostPerNode`.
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
    using NodeId = RTreeParts::NodeId;

    void Insert(RTreeParts::ObjectChild child);
    /// Adds the child, splitting the node and its ancestors as needed.
    template <class Child>
    void AppendOrSplit(NodeId node, Child child);
    void ReinsertAll(NodeId leaf);
    /// Fits the boxes from the node up to the root around what they now hold.
    void AdjustBounds(NodeId from);
    NodeId FindLeaf(NodeId node, const ISpatialObject& object, const Bounds& box) const;
    void ListBoxes(NodeId node, int depth, int maxDepth, std::vector<DebugBox>& boxes) const;

    const std::uint32_t m_MinPerNode;
    const std::uint32_t m_MaxPerNode;
    RTreeParts::Nodes m_Nodes;
    NodeId m_Root = RTreeParts::k_NoNode;
    std::atomic<int> m_ObjectCount = 0;
    std::atomic<int> m_Depth = 1;
    mutable std::shared_mutex m_Lock;
};

} // namespace Quarn
