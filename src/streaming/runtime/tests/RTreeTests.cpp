/*
 * Compares the R-tree with a plain list of the same blocks while objects are added, removed and
 * searched for. Scatter fills the tree and returns the blocks, and ExpectSameAsBruteForce checks
 * search order, object count and overall bounds against that list. Further tests look at
 * ownership, node splits and how much of the tree a search visits.
 */
#include "streaming/runtime/RTree.h"

#include <gmock/gmock.h>

#include <random>

namespace Quarn {
namespace {

struct Block final : ISpatialObject {
    explicit Block(const Bounds& bounds) : box(bounds) {}
    Bounds Box() const override { return box; }
    Handle<SceneObject> LoadedObject() const override { return {}; }

    Bounds box;
};

using Blocks = std::vector<std::shared_ptr<Block>>;

Blocks Scatter(RTree& tree, int count) {
    // The fixed seed makes runs repeatable. It also means that a later call on the same tree adds
    // new objects whose boxes equal earlier ones, so removal has to tell objects apart by more
    // than their box.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> place(-100, 100);
    std::uniform_real_distribution<float> extent(0, 5);
    Blocks blocks;
    for (int i = 0; i < count; ++i) {
        const Vec3 center{place(random), place(random), place(random)};
        // One block in five is flat, which gives the tree boxes without volume.
        const Vec3 size{extent(random), i % 5 == 0 ? 0 : extent(random), extent(random)};
        tree.Add(blocks.emplace_back(std::make_shared<Block>(Bounds::Around(center, size))));
    }
    return blocks;
}

void ExpectSameAsBruteForce(const RTree& tree, const Blocks& blocks) {
    const Vec3 from{10, -20, 30};
    std::vector<float> expected;
    // With no blocks this stays as it is, so an empty tree has to report k_NoBounds too.
    Bounds all = k_NoBounds;
    for (const auto& block : blocks) {
        expected.push_back(block->box.DistanceSquared(from));
        all.Include(block->box);
    }
    std::ranges::sort(expected);

    std::vector<SpatialResult> results;
    // The limit is far above the number of blocks, so the search has to return them all. The
    // results are not sorted afterwards, which makes the comparison below a check of nearest-first
    // order as well.
    tree.Search([&](const Bounds& box) { return box.DistanceSquared(from); }, 1'000'000, results);
    std::vector<float> found;
    for (const SpatialResult& result : results)
        found.push_back(result.object->Box().DistanceSquared(from));

    EXPECT_EQ(found, expected);
    EXPECT_EQ(tree.ObjectCount(), std::ssize(blocks));
    EXPECT_EQ(tree.GetBounds().min, all.min);
    EXPECT_EQ(tree.GetBounds().max, all.max);
}

TEST(RTree, FindsNearestFirstWhileObjectsComeAndGo) {
    RTree tree(6, 16);
    Blocks blocks = Scatter(tree, 3000);
    ExpectSameAsBruteForce(tree, blocks);

    // This is a different object with the same box as a stored one, so the tree must not remove
    // anything. The object count checked below would show it.
    tree.Remove(Block(blocks.front()->box));
    // Emptying the model from one side drains whole branches.
    std::ranges::sort(blocks, {}, [](const auto& block) { return block->box.min.x; });
    for (const size_t remaining : {2000U, 300U, 5U, 0U}) {
        for (; blocks.size() > remaining; blocks.pop_back())
            tree.Remove(*blocks.back());
        ExpectSameAsBruteForce(tree, blocks);
    }
    // The tree has just been emptied and has to work again from that state.
    ExpectSameAsBruteForce(tree, Scatter(tree, 100));
}

TEST(RTree, LetsGoOfWhatItNoLongerHoldsWhileObjectsComeAndGoAtRandom) {
    RTree tree(6, 16);
    Blocks blocks = Scatter(tree, 2000);
    std::vector<std::weak_ptr<Block>> removed;
    std::mt19937 random(2);
    for (int round = 0; round < 6; ++round) {
        // Each round removes 700 blocks and adds 500, so the model shrinks from 2000 to 800 over
        // the six rounds.
        for (int i = 0; i < 700; ++i) {
            const auto at = blocks.begin() + static_cast<std::ptrdiff_t>(random() % blocks.size());
            tree.Remove(**at);
            removed.push_back(*at);
            blocks.erase(at);
        }
        for (auto& block : Scatter(tree, 500))
            blocks.push_back(std::move(block));
        ExpectSameAsBruteForce(tree, blocks);
    }
    // The list let go of these blocks on removal, so one that is still alive would be held by the
    // tree.
    EXPECT_TRUE(std::ranges::all_of(removed, &std::weak_ptr<Block>::expired));

    const std::weak_ptr<Block> kept = blocks.front();
    blocks.clear();
    // The tree is now the sole owner of the block, until Clear.
    EXPECT_FALSE(kept.expired());
    tree.Clear();
    EXPECT_TRUE(kept.expired());
    ExpectSameAsBruteForce(tree, Scatter(tree, 40));
}

TEST(RTree, SplitsAFullNodeToTheMinimumFillEvenWhenAllBoxesCoincide) {
    RTree tree(6, 16);
    for (int i = 0; i < 17; ++i) {
        // Sixteen objects fit into the root. The seventeenth, added after the last of these
        // checks, forces the split.
        EXPECT_EQ(tree.Depth(), 1);
        tree.Add(std::make_shared<Block>(Bounds{Vec3(0), Vec3(1)}));
    }

    std::vector<int> fills;
    // Counting relies on a node being listed before its objects: a box at depth 1 opens a new
    // count, and the objects after it add to that count.
    for (const RTree::DebugBox& box : tree.DebugBoxes(2)) {
        if (box.isObject)
            ++fills.back();
        else if (box.depth == 1)
            fills.push_back(0);
    }
    EXPECT_EQ(tree.Depth(), 2);
    EXPECT_THAT(fills, testing::ElementsAre(11, 6));
    // Splitting 17 entries cannot give two nodes of at least 9.
    EXPECT_THROW(RTree(9, 16), std::invalid_argument);
    EXPECT_THROW(RTree(6, 5000), std::invalid_argument);
}

TEST(RTree, ASearchSkipsRejectedBranchesAndStopsAtItsLimit) {
    RTree tree(6, 16);
    const Blocks blocks = Scatter(tree, 3000);
    const Bounds region = Bounds::Around(Vec3(50), Vec3(40));
    int asked = 0;
    const auto inRegion = [&](const Bounds& box) {
        ++asked;
        return box.Overlaps(region) ? std::optional(0.0f) : std::nullopt;
    };

    std::vector<SpatialResult> results;
    tree.Search(inRegion, 3000, results);
    EXPECT_EQ(std::ssize(results),
              std::ranges::count_if(blocks, [&](auto& block) { return block->box.Overlaps(region); }));
    // Far fewer calls than the 3000 blocks shows that a rejected box spares the search everything
    // beneath it.
    EXPECT_LT(asked, 600);

    for (const int limit : {3, 0}) {
        // The list still holds the previous results, so the search has to replace them rather than
        // append.
        tree.Search(inRegion, limit, results);
        EXPECT_EQ(std::ssize(results), limit);
    }
}

} // namespace
} // namespace Quarn
