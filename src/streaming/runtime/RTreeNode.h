#pragma once

#include "streaming/runtime/ISpatialObject.h"

#include <limits>
#include <memory>
#include <vector>

namespace Quarn {

/// The box that holds nothing: including any other in it gives that other.
inline const Bounds k_NoBounds{Vec3(std::numeric_limits<float>::infinity()),
                               Vec3(-std::numeric_limits<float>::infinity())};

/// A node of an `RTree`. Its children are either all nodes or all objects.
struct RTreeNode {
    /// The box lies in the parent's list, so that a search tests a whole node without following a pointer.
    struct Child {
        Bounds box;
        std::unique_ptr<RTreeNode> node;
        std::shared_ptr<ISpatialObject> object;
    };

    RTreeNode* parent = nullptr;
    std::vector<Child> children;

    bool IsLeaf() const { return children.empty() || !children.front().node; }
    Bounds Box() const;

    void Append(Child child);
    /// The child that grows least by taking in the box; of several, the smallest.
    Child& FindChildLeastEnlargement(const Bounds& box);
    /// Shares this node's children and one more with a new sibling, each side getting at least `minPerNode`.
    std::unique_ptr<RTreeNode> CornerBasedSplit(Child extra, size_t minPerNode);
};

} // namespace Quarn
