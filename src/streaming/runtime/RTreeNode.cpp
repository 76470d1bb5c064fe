#include "streaming/runtime/RTreeNode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Quarn {
namespace {

using Children = std::vector<RTreeNode::Child>;

constexpr float k_Largest = std::numeric_limits<float>::max();

float Volume(const Bounds& box) {
    const Vec3 size = glm::max(box.Size(), Vec3(0));
    return size.x * size.y * size.z;
}

bool IsOnHighSide(const RTreeNode::Child& child, const Vec3& center, int axis) {
    return child.box.Center()[axis] > center[axis];
}

int CornerIndex(const RTreeNode::Child& child, const Vec3& center) {
    return IsOnHighSide(child, center, 0) * 4 + IsOnHighSide(child, center, 1) * 2 + IsOnHighSide(child, center, 2);
}

/// What splitting along one axis would give.
struct Partition {
    int imbalance = 0;
    float overlap = 0;
    float total = 0;
};

Partition MeasurePartition(const Children& children, const Vec3& center, int axis) {
    Bounds low = k_NoBounds;
    Bounds high = k_NoBounds;
    int surplus = 0;
    for (const RTreeNode::Child& child : children) {
        const bool isHigh = IsOnHighSide(child, center, axis);
        (isHigh ? high : low).Include(child.box);
        surplus += isHigh ? 1 : -1;
    }
    return {.imbalance = std::abs(surplus),
            .overlap = Volume({glm::max(low.min, high.min), glm::min(low.max, high.max)}),
            .total = Volume(low) + Volume(high)};
}

/// The most even split wins, then the one whose halves overlap least, then the one whose halves are smallest.
int ChooseAxis(const Children& children, const Vec3& center) {
    const std::array partitions{MeasurePartition(children, center, 0), MeasurePartition(children, center, 1),
                                MeasurePartition(children, center, 2)};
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

template <class Order>
void FillUp(RTreeNode& needy, RTreeNode& donor, size_t minPerNode, int axis, Order order) {
    std::ranges::sort(needy.children, order, [axis](const auto& child) { return child.box.Center()[axis]; });
    const auto given = donor.children.end() - static_cast<std::ptrdiff_t>(minPerNode - needy.children.size());
    for (auto child = given; child != donor.children.end(); ++child)
        needy.Append(std::move(*child));
    donor.children.erase(given, donor.children.end());
}

} // namespace

Bounds RTreeNode::Box() const {
    Bounds box = k_NoBounds;
    for (const Child& child : children)
        box.Include(child.box);
    return box;
}

void RTreeNode::Append(Child child) {
    if (child.node)
        child.node->parent = this;
    children.push_back(std::move(child));
}

RTreeNode::Child& RTreeNode::FindChildLeastEnlargement(const Bounds& box) {
    Child* best = &children.front();
    float bestEnlargement = k_Largest;
    float bestVolume = k_Largest;
    for (Child& child : children) {
        Bounds grown = child.box;
        grown.Include(box);
        const float volume = Volume(child.box);
        const float enlargement = Volume(grown) - volume;
        if (enlargement > bestEnlargement || (volume >= bestVolume && NearlyEqual(enlargement, bestEnlargement)))
            continue;
        best = &child;
        bestEnlargement = enlargement;
        bestVolume = volume;
    }
    return *best;
}

std::unique_ptr<RTreeNode> RTreeNode::CornerBasedSplit(Child extra, size_t minPerNode) {
    const Vec3 center = Box().Center();
    Children all = std::exchange(children, {});
    all.insert(all.begin(), std::move(extra));
    std::ranges::stable_sort(all, {}, [&center](const Child& child) { return CornerIndex(child, center); });

    const int axis = ChooseAxis(all, center);
    auto sibling = std::make_unique<RTreeNode>();
    for (Child& child : all) {
        RTreeNode& side = IsOnHighSide(child, center, axis) ? *sibling : *this;
        side.Append(std::move(child));
    }

    if (children.size() < minPerNode)
        FillUp(*this, *sibling, minPerNode, axis, std::less{});
    else if (sibling->children.size() < minPerNode)
        FillUp(*sibling, *this, minPerNode, axis, std::greater{});
    return sibling;
}

} // namespace Quarn
