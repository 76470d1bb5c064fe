/*
 * Keeps spatial objects in the leaves of a tree in which a node's box lies in its parent's list.
 * `Insert` widens boxes on the way down and splits full nodes back up towards the root; `Remove`
 * dissolves a leaf that falls under the minimum and inserts its objects again. Whatever shrinks a
 * node must carry the new box up, because `Search` and `FindLeaf` skip subtrees by these boxes.
 * Searches share the lock and changes hold it alone, while the object count and the depth are
 * atomics read without it.
 */
#include "streaming/runtime/RTree.h"

#include "streaming/runtime/PriorityHeap.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace Quarn {
namespace {

using namespace RTreeParts;

// Either `object` or `node` is set. The object pointer leads into a leaf's list, so it holds only
// while the tree is locked.
struct Candidate {
    float priority = 0;
    /// The object's place in its leaf, or none for a node.
    const ObjectChild* object = nullptr;
    NodeId node = k_NoNode;

    bool operator<(const Candidate& other) const { return priority < other.priority; }
};

std::uint32_t FindInLeaf(std::span<const ObjectChild> objects, const ISpatialObject& object) {
    const auto found = std::ranges::find(objects, &object, [](const ObjectChild& child) { return child.object.get(); });
    return static_cast<std::uint32_t>(found - objects.begin());
}

} // namespace

RTree::RTree(int minPerNode, int maxPerNode)
    : m_MinPerNode(minPerNode), m_MaxPerNode(maxPerNode), m_Nodes(std::max(maxPerNode, 0)) {
    // With a minimum of 2, a maximum of 3 passes, as 4 children make 2 and 2; with a minimum of 3,
    // a maximum of 4 fails, as 6 > 5.
    if (minPerNode < 1 || maxPerNode < 2 || 2 * minPerNode > maxPerNode + 1)
        throw std::invalid_argument("An R-tree's full node must be able to split into two that have the minimum fill.");
    if (maxPerNode > static_cast<int>(k_MostPerNode))
        throw std::invalid_argument("An R-tree's node can hold at most 4096 children.");
    m_Root = m_Nodes.Make();
}

Bounds RTree::GetBounds() const {
    const std::shared_lock lock(m_Lock);
    return m_Nodes.Box(m_Root);
}

// A prioritizer that returns nothing for a node's box rules out all below it. Results come
// smallest priority first, provided that no node's box gets a larger priority than the boxes
// inside it.
void RTree::Search(const Prioritizer& prioritizer, int maxResultsCount, std::vector<SpatialResult>& results) const {
    results.clear();
    thread_local PriorityHeap<Candidate> s_Candidates;
    PriorityHeap<Candidate>& candidates = s_Candidates;
    // A search that stopped at its result limit leaves candidates behind, whose pointers may no
    // longer hold.
    candidates.Clear();
    const auto open = [&](NodeId node) {
        for (const ObjectChild& child : m_Nodes.Objects(node)) {
            if (const auto priority = prioritizer(child.box))
                candidates.Push({.priority = *priority, .object = &child});
        }
        for (const NodeChild& child : m_Nodes.Children(node)) {
            if (const auto priority = prioritizer(child.box))
                candidates.Push({.priority = *priority, .node = child.node});
        }
    };

    const std::shared_lock lock(m_Lock);
    open(m_Root);
    while (std::ssize(results) < maxResultsCount) {
        const auto best = candidates.TryPop();
        if (!best)
            break;
        if (best->object)
            results.push_back({best->object->object, best->priority});
        else
            open(best->node);
    }
}

void RTree::Add(std::shared_ptr<ISpatialObject> object) {
    const Bounds box = object->Box();
    const std::lock_guard lock(m_Lock);
    Insert({.box = box, .object = std::move(object)});
    ++m_ObjectCount;
}

void RTree::Remove(const ISpatialObject& object) {
    const std::lock_guard lock(m_Lock);
    // The leaf is sought by the object's present box, which must still lie within the boxes it was
    // added under.
    const NodeId leaf = FindLeaf(m_Root, object, object.Box());
    if (leaf == k_NoNode)
        return;

    m_Nodes.Erase(leaf, FindInLeaf(m_Nodes.Objects(leaf), object));
    --m_ObjectCount;
    if (m_Nodes[leaf].count < m_MinPerNode)
        ReinsertAll(leaf);
    else
        AdjustBounds(leaf);
}

void RTree::Clear() {
    const std::lock_guard lock(m_Lock);
    m_Nodes.Clear();
    m_Root = m_Nodes.Make();
    m_ObjectCount = 0;
    m_Depth = 1;
}

// A `maxDepth` of 0 gives the root's box alone and 1 adds its children's.
std::vector<RTree::DebugBox> RTree::DebugBoxes(int maxDepth) const {
    const std::shared_lock lock(m_Lock);
    if (m_Nodes[m_Root].count == 0 || maxDepth < 0)
        return {};
    std::vector<DebugBox> boxes{{.box = m_Nodes.Box(m_Root)}};
    ListBoxes(m_Root, 1, maxDepth, boxes);
    return boxes;
}

void RTree::Insert(ObjectChild child) {
    NodeId node = m_Root;
    while (!m_Nodes[node].IsLeaf()) {
        NodeChild& chosen = m_Nodes.Children(node)[m_Nodes.FindChildLeastEnlargement(node, child.box)];
        chosen.box.Include(child.box);
        node = chosen.node;
    }
    AppendOrSplit(node, std::move(child));
}

// A split can overfill the parent in turn, so this climbs until a node has room or the root
// splits. Only a new root adds a level, which keeps all leaves equally deep.
template <class Child>
void RTree::AppendOrSplit(NodeId node, Child child) {
    if (m_Nodes[node].count < m_MaxPerNode) {
        m_Nodes.Append(node, std::move(child));
        return;
    }

    const NodeId split = m_Nodes.CornerBasedSplit(node, std::move(child), m_MinPerNode);
    const NodeChild sibling{.box = m_Nodes.Box(split), .node = split};
    if (const NodeId parent = m_Nodes[node].parent; parent != k_NoNode) {
        // The node gave children away, so its box is refitted before the parent, which may itself
        // split by these boxes, takes the sibling.
        m_Nodes.InParent(node).box = m_Nodes.Box(node);
        AppendOrSplit(parent, sibling);
        return;
    }

    const NodeChild oldRoot{.box = m_Nodes.Box(m_Root), .node = m_Root};
    m_Root = m_Nodes.Make();
    m_Nodes.Append(m_Root, oldRoot);
    m_Nodes.Append(m_Root, sibling);
    ++m_Depth;
}

void RTree::ReinsertAll(NodeId leaf) {
    const Vec3 center = m_Nodes.Box(leaf).Center();
    std::vector<ObjectChild> orphans;
    for (ObjectChild& child : m_Nodes.Objects(leaf))
        orphans.push_back(std::move(child));
    m_Nodes.EraseFrom(leaf, 0);
    std::ranges::sort(orphans, {},
                      [&center](const ObjectChild& child) { return LengthSquared(child.box.Center() - center); });

    // An empty node that stayed would keep the model's bounds wider than the model.
    NodeId node = leaf;
    while (m_Nodes[node].parent != k_NoNode && m_Nodes[node].count == 0) {
        const NodeId parent = m_Nodes[node].parent;
        m_Nodes.Erase(parent, static_cast<std::uint32_t>(&m_Nodes.InParent(node) - m_Nodes.Children(parent).data()));
        m_Nodes.Drop(node);
        node = parent;
    }
    // Boxes must be tight again before the orphans go in, since `Insert` picks its way by how much
    // each would grow.
    AdjustBounds(node);
    if (m_Nodes[m_Root].count == 0)
        m_Depth = 1;

    // The orphans are still in `m_ObjectCount` and the lock is held, hence `Insert` and not `Add`.
    for (ObjectChild& orphan : orphans)
        Insert(std::move(orphan));
}

// Works from the bottom up because each box is built from the boxes one level below.
void RTree::AdjustBounds(NodeId from) {
    for (NodeId node = from; m_Nodes[node].parent != k_NoNode; node = m_Nodes[node].parent)
        m_Nodes.InParent(node).box = m_Nodes.Box(node);
}

// Sibling boxes can overlap, so a branch that contains the box may still lack the object, and the
// next is tried.
RTree::NodeId RTree::FindLeaf(NodeId node, const ISpatialObject& object, const Bounds& box) const {
    if (m_Nodes[node].IsLeaf()) {
        const auto objects = m_Nodes.Objects(node);
        return FindInLeaf(objects, object) < objects.size() ? node : k_NoNode;
    }
    for (const NodeChild& child : m_Nodes.Children(node)) {
        if (!child.box.Contains(box.min) || !child.box.Contains(box.max))
            continue;
        if (const NodeId leaf = FindLeaf(child.node, object, box); leaf != k_NoNode)
            return leaf;
    }
    return k_NoNode;
}

void RTree::ListBoxes(NodeId node, int depth, int maxDepth, std::vector<DebugBox>& boxes) const {
    if (depth > maxDepth)
        return;
    for (const ObjectChild& child : m_Nodes.Objects(node))
        boxes.push_back({child.box, depth, true});
    for (const NodeChild& child : m_Nodes.Children(node)) {
        boxes.push_back({child.box, depth, false});
        ListBoxes(child.node, depth + 1, maxDepth, boxes);
    }
}

} // namespace Quarn
