#include "streaming/runtime/RTree.h"

#include "streaming/runtime/PriorityHeap.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace Quarn {
namespace {

using Child = RTreeNode::Child;

struct Candidate {
    float priority = 0;
    const Child* child = nullptr;

    bool operator<(const Candidate& other) const { return priority < other.priority; }
};

Child AsChild(std::unique_ptr<RTreeNode> node) {
    const Bounds box = node->Box();
    return {.box = box, .node = std::move(node), .object = nullptr};
}

auto FindInParent(const RTreeNode& node) {
    return std::ranges::find(node.parent->children, &node, [](const Child& child) { return child.node.get(); });
}

auto FindInLeaf(RTreeNode& leaf, const ISpatialObject& object) {
    return std::ranges::find(leaf.children, &object, [](const Child& child) { return child.object.get(); });
}

/// Fits the boxes from the node up to the root around what they now hold.
void AdjustBounds(const RTreeNode& from) {
    for (const RTreeNode* node = &from; node->parent; node = node->parent)
        FindInParent(*node)->box = node->Box();
}

RTreeNode* FindLeaf(RTreeNode& node, const ISpatialObject& object, const Bounds& box) {
    if (node.IsLeaf())
        return FindInLeaf(node, object) != node.children.end() ? &node : nullptr;
    for (const Child& child : node.children) {
        if (!child.box.Contains(box.min) || !child.box.Contains(box.max))
            continue;
        if (RTreeNode* leaf = FindLeaf(*child.node, object, box))
            return leaf;
    }
    return nullptr;
}

void ListBoxes(const RTreeNode& node, int depth, int maxDepth, std::vector<RTree::DebugBox>& boxes) {
    if (depth > maxDepth)
        return;
    for (const Child& child : node.children) {
        boxes.push_back({child.box, depth, !child.node});
        if (child.node)
            ListBoxes(*child.node, depth + 1, maxDepth, boxes);
    }
}

} // namespace

RTree::RTree(int minPerNode, int maxPerNode) : m_MinPerNode(minPerNode), m_MaxPerNode(maxPerNode) {
    if (minPerNode < 1 || maxPerNode < 2 || 2 * minPerNode > maxPerNode + 1)
        throw std::invalid_argument("An R-tree's full node must be able to split into two that have the minimum fill.");
}

Bounds RTree::GetBounds() const {
    const std::shared_lock lock(m_Lock);
    return m_RootNode->Box();
}

void RTree::Search(const Prioritizer& prioritizer, int maxResultsCount, std::vector<SpatialResult>& results) const {
    results.clear();
    thread_local PriorityHeap<Candidate> s_Candidates;
    PriorityHeap<Candidate>& candidates = s_Candidates;
    candidates.Clear();
    const auto open = [&](const RTreeNode& node) {
        for (const Child& child : node.children) {
            if (const auto priority = prioritizer(child.box))
                candidates.Push({*priority, &child});
        }
    };

    const std::shared_lock lock(m_Lock);
    open(*m_RootNode);
    while (std::ssize(results) < maxResultsCount) {
        const auto best = candidates.TryPop();
        if (!best)
            break;
        if (best->child->node)
            open(*best->child->node);
        else
            results.push_back({best->child->object, best->priority});
    }
}

void RTree::Add(std::shared_ptr<ISpatialObject> object) {
    const Bounds box = object->Box();
    const std::lock_guard lock(m_Lock);
    Insert({.box = box, .node = nullptr, .object = std::move(object)});
    ++m_ObjectCount;
}

void RTree::Remove(const ISpatialObject& object) {
    const std::lock_guard lock(m_Lock);
    RTreeNode* leaf = FindLeaf(*m_RootNode, object, object.Box());
    if (!leaf)
        return;

    leaf->children.erase(FindInLeaf(*leaf, object));
    --m_ObjectCount;
    if (leaf->children.size() < m_MinPerNode)
        ReinsertAll(*leaf);
    else
        AdjustBounds(*leaf);
}

void RTree::Clear() {
    const std::lock_guard lock(m_Lock);
    m_RootNode->children.clear();
    m_ObjectCount = 0;
    m_Depth = 1;
}

std::vector<RTree::DebugBox> RTree::DebugBoxes(int maxDepth) const {
    const std::shared_lock lock(m_Lock);
    if (m_RootNode->children.empty() || maxDepth < 0)
        return {};
    std::vector<DebugBox> boxes{{.box = m_RootNode->Box()}};
    ListBoxes(*m_RootNode, 1, maxDepth, boxes);
    return boxes;
}

void RTree::Insert(Child child) {
    RTreeNode* node = m_RootNode.get();
    while (!node->IsLeaf()) {
        Child& chosen = node->FindChildLeastEnlargement(child.box);
        chosen.box.Include(child.box);
        node = chosen.node.get();
    }
    AppendOrSplit(*node, std::move(child));
}

void RTree::AppendOrSplit(RTreeNode& node, Child child) {
    if (node.children.size() < m_MaxPerNode) {
        node.Append(std::move(child));
        return;
    }

    Child sibling = AsChild(node.CornerBasedSplit(std::move(child), m_MinPerNode));
    if (node.parent) {
        FindInParent(node)->box = node.Box();
        AppendOrSplit(*node.parent, std::move(sibling));
        return;
    }

    Child oldRoot = AsChild(std::exchange(m_RootNode, std::make_unique<RTreeNode>()));
    m_RootNode->Append(std::move(oldRoot));
    m_RootNode->Append(std::move(sibling));
    ++m_Depth;
}

void RTree::ReinsertAll(RTreeNode& leaf) {
    const Vec3 center = leaf.Box().Center();
    std::vector<Child> orphans = std::exchange(leaf.children, {});
    std::ranges::sort(orphans, {},
                      [&center](const Child& child) { return LengthSquared(child.box.Center() - center); });

    // An empty node that stayed would keep the model's bounds wider than the model.
    RTreeNode* node = &leaf;
    while (node->parent && node->children.empty()) {
        RTreeNode* parent = node->parent;
        parent->children.erase(FindInParent(*node));
        node = parent;
    }
    AdjustBounds(*node);
    if (m_RootNode->children.empty())
        m_Depth = 1;

    for (Child& orphan : orphans)
        Insert(std::move(orphan));
}

} // namespace Quarn
