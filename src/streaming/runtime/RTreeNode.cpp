/*
 * Stores a tree's nodes in one vector and their children in runs cut from shared blocks, with one
 * pool for objects and another for child nodes. `Append` moves a full list to a longer run and
 * gives the old one back for reuse, and `CornerBasedSplit` shares the children out between a node
 * and a new sibling. An id holds until its node is dropped, but a `Node` reference may not survive
 * `Make`, and a span of children ends when the list moves.
 */
#include "streaming/runtime/RTreeNode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Quarn::RTreeParts {
namespace {

constexpr float k_Largest = std::numeric_limits<float>::max();
/// A list grows by this many slots at a time.
constexpr std::uint32_t k_RoomStep = 2;

// Rounds up to a whole step: 3 gives 4, and 4 stays 4.
std::uint32_t RoomFor(std::uint32_t count) {
    return (count + k_RoomStep - 1) / k_RoomStep * k_RoomStep;
}

// Negative sides count as 0, so two boxes that don't meet have an overlap of 0 and not a product
// of negative lengths.
float Volume(const Bounds& box) {
    const Vec3 size = glm::max(box.Size(), Vec3(0));
    return size.x * size.y * size.z;
}

template <class Child>
bool IsOnHighSide(const Child& child, const Vec3& center, int axis) {
    return child.box.Center()[axis] > center[axis];
}

// Numbers the octants 0 to 7, x weighing 4, y 2 and z 1: high in x and z but low in y gives 5.
template <class Child>
int CornerIndex(const Child& child, const Vec3& center) {
    return IsOnHighSide(child, center, 0) * 4 + IsOnHighSide(child, center, 1) * 2 + IsOnHighSide(child, center, 2);
}

/// What splitting along one axis would give.
struct Partition {
    int imbalance = 0;
    float overlap = 0;
    float total = 0;
};

template <class Child>
Partition MeasurePartition(std::span<const Child> children, const Vec3& center, int axis) {
    Bounds low = k_NoBounds;
    Bounds high = k_NoBounds;
    int surplus = 0;
    for (const Child& child : children) {
        const bool isHigh = IsOnHighSide(child, center, axis);
        (isHigh ? high : low).Include(child.box);
        surplus += isHigh ? 1 : -1;
    }
    return {.imbalance = std::abs(surplus),
            .overlap = Volume({glm::max(low.min, high.min), glm::min(low.max, high.max)}),
            .total = Volume(low) + Volume(high)};
}

/// The most even split wins, then the one whose halves overlap least, then the one whose halves are smallest.
template <class Child>
int ChooseAxis(std::span<const Child> children, const Vec3& center) {
    const std::array partitions{MeasurePartition(children, center, 0), MeasurePartition(children, center, 1),
                                MeasurePartition(children, center, 2)};
    // Starting from the least imbalance bars the less even axes, and the largest floats let the
    // first of the others in. With imbalances 1, 3 and 1, y drops out, and z then replaces x
    // unless it overlaps more, or about as much with a larger total.
    Partition best{std::ranges::min(partitions, {}, &Partition::imbalance).imbalance, k_Largest, k_Largest};
    int chosen = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const Partition& partition = partitions[axis];
        if (partition.imbalance > best.imbalance || partition.overlap > best.overlap ||
            (NearlyEqual(partition.overlap, best.overlap) && partition.total > best.total))
            continue;
        best = partition;
        chosen = axis;
    }
    return chosen;
}

/// The split's list of all the children, kept from one split to the next.
template <class Child>
std::vector<Child>& Scratch() {
    // One list per thread and kind of child, so a split must be done with it before the parent's
    // split starts.
    thread_local std::vector<Child> s_All;
    return s_All;
}

} // namespace

template <class Child>
std::uint32_t ChildRuns<Child>::Take(std::uint32_t length) {
    if (length < m_Free.size() && !m_Free[length].empty()) {
        const std::uint32_t first = m_Free[length].back();
        m_Free[length].pop_back();
        return first;
    }
    // A run must be contiguous, so it can't cross blocks, and the slots left over in the last
    // block stay unused. With 4094 used in the only block, a run of 4 opens a second one and
    // starts at slot 4096.
    if (m_UsedOfLast + length > k_BlockLength) {
        m_Blocks.push_back(std::make_unique<Child[]>(k_BlockLength));
        m_UsedOfLast = 0;
    }
    const auto first = static_cast<std::uint32_t>(m_Blocks.size() - 1) * k_BlockLength + m_UsedOfLast;
    m_UsedOfLast += length;
    return first;
}

template <class Child>
void ChildRuns<Child>::Give(std::uint32_t first, std::uint32_t length) {
    // Empty children overwrite the old ones so that a free run keeps no object alive.
    std::fill_n(At(first), length, Child{});
    if (m_Free.size() <= length)
        m_Free.resize(length + 1);
    m_Free[length].push_back(first);
}

template <class Child>
void ChildRuns<Child>::Clear() {
    m_Blocks.clear();
    m_Free.clear();
    // Reads as a full block, so the next `Take` makes one before it computes a slot from the
    // number of blocks.
    m_UsedOfLast = k_BlockLength;
}

template class ChildRuns<ObjectChild>;
template class ChildRuns<NodeChild>;

// Reuses the last dropped id first, reset so that no old parent or kind shows through. Growing the
// vector can move the nodes.
NodeId Nodes::Make() {
    if (!m_Dropped.empty()) {
        const NodeId id = m_Dropped.back();
        m_Dropped.pop_back();
        m_Nodes[id] = {};
        return id;
    }
    m_Nodes.emplace_back();
    return static_cast<NodeId>(m_Nodes.size() - 1);
}

// The parent's entry must already be gone, as the id may later stand for another node.
void Nodes::Drop(NodeId id) {
    Release(m_Nodes[id]);
    m_Dropped.push_back(id);
}

void Nodes::Clear() {
    m_Nodes.clear();
    m_Dropped.clear();
    m_ObjectRuns.Clear();
    m_NodeRuns.Clear();
}

// `holdsNodes` tells which pool the run came from, so it may change only once the run is given
// back.
void Nodes::Release(Node& node) {
    if (node.room == 0)
        return;
    if (node.holdsNodes)
        m_NodeRuns.Give(node.first, node.room);
    else
        m_ObjectRuns.Give(node.first, node.room);
    node.room = 0;
    node.count = 0;
}

std::span<ObjectChild> Nodes::Objects(NodeId id) {
    const Node& node = m_Nodes[id];
    return node.count == 0 || node.holdsNodes ? std::span<ObjectChild>()
                                              : std::span(m_ObjectRuns.At(node.first), node.count);
}

std::span<const ObjectChild> Nodes::Objects(NodeId id) const {
    const Node& node = m_Nodes[id];
    return node.count == 0 || node.holdsNodes ? std::span<const ObjectChild>()
                                              : std::span(m_ObjectRuns.At(node.first), node.count);
}

std::span<NodeChild> Nodes::Children(NodeId id) {
    const Node& node = m_Nodes[id];
    return node.count == 0 || !node.holdsNodes ? std::span<NodeChild>()
                                               : std::span(m_NodeRuns.At(node.first), node.count);
}

std::span<const NodeChild> Nodes::Children(NodeId id) const {
    const Node& node = m_Nodes[id];
    return node.count == 0 || !node.holdsNodes ? std::span<const NodeChild>()
                                               : std::span(m_NodeRuns.At(node.first), node.count);
}

// Goes by the children's stored boxes without descending, so those must be right first. An empty
// node gives `k_NoBounds`.
Bounds Nodes::Box(NodeId id) const {
    Bounds box = k_NoBounds;
    for (const ObjectChild& child : Objects(id))
        box.Include(child.box);
    for (const NodeChild& child : Children(id))
        box.Include(child.box);
    return box;
}

template <class Child>
void Nodes::Append(NodeId id, Child child) {
    constexpr bool isNode = std::is_same_v<Child, NodeChild>;
    // Also repoints a child node that comes here from another parent, as in a split.
    if constexpr (isNode)
        m_Nodes[child.node].parent = id;
    Node& node = m_Nodes[id];
    // An emptied node can change kind, but its old run belongs to the other pool and goes back
    // first.
    if (node.count == 0 && node.holdsNodes != isNode) {
        Release(node);
        node.holdsNodes = isNode;
    }
    ChildRuns<Child>& runs = Runs<Child>();
    if (node.count == node.room) {
        // With a maximum of 5, the room grows from 2 to 4 to 5, since the step to 6 is capped.
        const auto room = static_cast<std::uint16_t>(std::min<std::uint32_t>(RoomFor(node.count + 1), m_MaxPerNode));
        const std::uint32_t first = runs.Take(room);
        if (node.room > 0) {
            std::move(runs.At(node.first), runs.At(node.first) + node.count, runs.At(first));
            runs.Give(node.first, node.room);
        }
        node.first = first;
        node.room = room;
    }
    runs.At(node.first)[node.count++] = std::move(child);
}

template void Nodes::Append(NodeId, ObjectChild);
template void Nodes::Append(NodeId, NodeChild);

template <class Child>
void Nodes::Fit(NodeId id) {
    Node& node = m_Nodes[id];
    const auto room = static_cast<std::uint16_t>(std::min<std::uint32_t>(RoomFor(node.count), m_MaxPerNode));
    if (node.count == 0 || room >= node.room)
        return;
    ChildRuns<Child>& runs = Runs<Child>();
    const std::uint32_t first = runs.Take(room);
    std::move(runs.At(node.first), runs.At(node.first) + node.count, runs.At(first));
    runs.Give(node.first, node.room);
    node.first = first;
    node.room = room;
}

// From 0 the whole run goes back; otherwise the node keeps its room, and the cleared slots let go
// of their objects.
void Nodes::EraseFrom(NodeId id, std::uint32_t begin) {
    Node& node = m_Nodes[id];
    if (begin == 0) {
        Release(node);
        return;
    }
    if (node.holdsNodes)
        std::fill(m_NodeRuns.At(node.first) + begin, m_NodeRuns.At(node.first) + node.count, NodeChild{});
    else
        std::fill(m_ObjectRuns.At(node.first) + begin, m_ObjectRuns.At(node.first) + node.count, ObjectChild{});
    node.count = static_cast<std::uint16_t>(begin);
}

// Taking index 1 out of a, b, c, d shifts c and d down, then clears the fourth slot.
void Nodes::Erase(NodeId id, std::uint32_t index) {
    const auto shift = [&](auto list) { std::move(list.begin() + index + 1, list.end(), list.begin() + index); };
    if (m_Nodes[id].holdsNodes)
        shift(Children(id));
    else
        shift(Objects(id));
    EraseFrom(id, m_Nodes[id].count - 1);
}

NodeChild& Nodes::InParent(NodeId id) {
    const std::span<NodeChild> siblings = Children(m_Nodes[id].parent);
    return *std::ranges::find(siblings, id, &NodeChild::node);
}

std::uint32_t Nodes::FindChildLeastEnlargement(NodeId id, const Bounds& box) const {
    const std::span<const NodeChild> children = Children(id);
    std::uint32_t best = 0;
    float bestEnlargement = k_Largest;
    float bestVolume = k_Largest;
    for (std::uint32_t index = 0; index < children.size(); ++index) {
        Bounds grown = children[index].box;
        grown.Include(box);
        const float volume = Volume(children[index].box);
        const float enlargement = Volume(grown) - volume;
        // About equal enlargements are settled by volume: of two children that grow by 2, with
        // volumes 8 and 5, the second is taken.
        if (enlargement > bestEnlargement || (volume >= bestVolume && NearlyEqual(enlargement, bestEnlargement)))
            continue;
        best = index;
        bestEnlargement = enlargement;
        bestVolume = volume;
    }
    return best;
}

template <class Child>
NodeId Nodes::CornerBasedSplit(NodeId id, Child extra, std::uint32_t minPerNode) {
    const Vec3 center = Box(id).Center();
    std::vector<Child>& all = Scratch<Child>();
    all.clear();
    all.push_back(std::move(extra));
    for (Child& child : ListOf<Child>(id))
        all.push_back(std::move(child));
    // The node keeps its run, which has room for the most, until the two sides are known.
    m_Nodes[id].count = 0;
    // Groups the children by octant, so that those of one octant are appended next to each other.
    std::ranges::stable_sort(all, {}, [&center](const Child& child) { return CornerIndex(child, center); });

    const int axis = ChooseAxis(std::span<const Child>(all), center);
    const NodeId sibling = Make();
    for (Child& child : all)
        Append(IsOnHighSide(child, center, axis) ? sibling : id, std::move(child));
    all.clear();

    const auto fillUp = [&](NodeId needy, NodeId donor, auto order) {
        const std::span<Child> needed = ListOf<Child>(needy);
        std::ranges::sort(needed, order, [axis](const Child& child) { return child.box.Center()[axis]; });
        // With a minimum of 2, a needy node of 1 and a donor of 4, `given` is 3 and the donor's
        // last child moves over. The constructor's limits leave the donor at least the minimum
        // too.
        const std::uint32_t given = m_Nodes[donor].count - (minPerNode - m_Nodes[needy].count);
        for (std::uint32_t index = given; index < m_Nodes[donor].count; ++index)
            Append(needy, std::move(ListOf<Child>(donor)[index]));
        EraseFrom(donor, given);
    };
    if (m_Nodes[id].count < minPerNode)
        fillUp(id, sibling, std::less{});
    else if (m_Nodes[sibling].count < minPerNode)
        fillUp(sibling, id, std::greater{});
    // The node may still have its long run from before the split.
    Fit<Child>(id);
    Fit<Child>(sibling);
    return sibling;
}

template NodeId Nodes::CornerBasedSplit(NodeId, ObjectChild, std::uint32_t);
template NodeId Nodes::CornerBasedSplit(NodeId, NodeChild, std::uint32_t);

} // namespace Quarn::RTreeParts
