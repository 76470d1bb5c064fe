#pragma once

#include "streaming/runtime/ISpatialObject.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace Quarn {

/// The box that holds nothing: including any other in it gives that other.
inline const Bounds k_NoBounds{Vec3(std::numeric_limits<float>::infinity()),
                               Vec3(-std::numeric_limits<float>::infinity())};

/// What an `RTree` keeps of its nodes and their children. A node is a number; its children lie side by side in
/// large blocks shared by every node, so that a tree of hundreds of thousands of objects makes a few hundred
/// allocations rather than one for every node and a few more each time a node grows.
namespace RTreeParts {

using NodeId = std::uint32_t;
inline constexpr NodeId k_NoNode = ~NodeId{0};
/// The longest list of children that a node can have.
inline constexpr std::uint32_t k_MostPerNode = 4096;

/// The box lies in the parent's list, so that a search tests a whole node without following a pointer.
struct ObjectChild {
    Bounds box;
    std::shared_ptr<ISpatialObject> object;
};

struct NodeChild {
    Bounds box;
    NodeId node = k_NoNode;
};

/// Lists of children, each in a run of slots of one block. A list that outgrows its run moves to a longer one; a
/// run given back is taken again by the next list of its length.
template <class Child>
class ChildRuns {
public:
    /// The first slot of a run of `length`, which is at most `k_MostPerNode`.
    std::uint32_t Take(std::uint32_t length);
    /// The run's children must have been moved out or may be dropped.
    void Give(std::uint32_t first, std::uint32_t length);
    Child* At(std::uint32_t first) { return &m_Blocks[first / k_BlockLength][first % k_BlockLength]; }
    const Child* At(std::uint32_t first) const { return &m_Blocks[first / k_BlockLength][first % k_BlockLength]; }
    void Clear();

private:
    static constexpr std::uint32_t k_BlockLength = k_MostPerNode;

    std::vector<std::unique_ptr<Child[]>> m_Blocks;
    std::uint32_t m_UsedOfLast = k_BlockLength;
    /// By length, the first slots of the runs given back.
    std::vector<std::vector<std::uint32_t>> m_Free;
};

/// A node's children are either all nodes or all objects; one with none is a leaf.
struct Node {
    NodeId parent = k_NoNode;
    std::uint32_t first = 0;
    std::uint16_t count = 0;
    std::uint16_t room = 0;
    bool holdsNodes = false;

    bool IsLeaf() const { return count == 0 || !holdsNodes; }
};

/// The nodes of one tree with their children.
class Nodes {
public:
    explicit Nodes(std::uint32_t maxPerNode) : m_MaxPerNode(maxPerNode) {}

    NodeId Make();
    void Drop(NodeId id);
    void Clear();

    Node& operator[](NodeId id) { return m_Nodes[id]; }
    const Node& operator[](NodeId id) const { return m_Nodes[id]; }

    std::span<ObjectChild> Objects(NodeId id);
    std::span<const ObjectChild> Objects(NodeId id) const;
    std::span<NodeChild> Children(NodeId id);
    std::span<const NodeChild> Children(NodeId id) const;
    template <class Child>
    std::span<Child> ListOf(NodeId id) {
        if constexpr (std::is_same_v<Child, NodeChild>)
            return Children(id);
        else
            return Objects(id);
    }

    Bounds Box(NodeId id) const;
    /// Adds the child at the end of the node's list, which has fewer than the most.
    template <class Child>
    void Append(NodeId id, Child child);
    /// Takes the children from `begin` on out of the node's list, keeping the order of the others.
    void EraseFrom(NodeId id, std::uint32_t begin);
    void Erase(NodeId id, std::uint32_t index);
    /// The node's place in its parent's list.
    NodeChild& InParent(NodeId id);

    /// The child that grows least by taking in the box; of several, the smallest.
    std::uint32_t FindChildLeastEnlargement(NodeId id, const Bounds& box) const;
    /// Shares the node's children and one more with a new sibling, each side getting at least `minPerNode`.
    template <class Child>
    NodeId CornerBasedSplit(NodeId id, Child extra, std::uint32_t minPerNode);

private:
    void Release(Node& node);
    /// Moves the node's children to a shorter run if they leave one step of room or more unused.
    template <class Child>
    void Fit(NodeId id);
    template <class Child>
    ChildRuns<Child>& Runs() {
        if constexpr (std::is_same_v<Child, NodeChild>)
            return m_NodeRuns;
        else
            return m_ObjectRuns;
    }

    const std::uint32_t m_MaxPerNode;
    std::vector<Node> m_Nodes;
    std::vector<NodeId> m_Dropped;
    ChildRuns<ObjectChild> m_ObjectRuns;
    ChildRuns<NodeChild> m_NodeRuns;
};

} // namespace RTreeParts
} // namespace Quarn
