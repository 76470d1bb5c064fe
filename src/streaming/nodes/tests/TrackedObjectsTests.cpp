/*
 * Fills a table with 3000 objects, removes 2000, brings 500 back and then looks up each key. What
 * to expect follows from the position in the shuffled list: the first 500 came back, those up to
 * 2000 are gone, and the rest never left.
 */
#include "streaming/nodes/spatial/TrackedObjects.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Quarn {
namespace {

// Each call makes a new object, so equal arguments give equal keys but different pointers.
SpatialObjectPtr ObjectNamed(const std::string& source, int name) {
    StreamAsset asset{.key = StreamKey::FromSyncId<SyncObjectInstance>(source, SyncId(std::to_string(name))),
                      .hash = HashText("h" + std::to_string(name)),
                      .boundingBox = SyncBoundingBox({0, 0, 0}, {1, 1, 1})};
    return std::make_shared<SpatialObject>(std::move(asset));
}

// Removals in any order must leave every other key findable, however the table has grown and wrapped around.
TEST(TrackedObjects, FindsEveryObjectByKeyThroughAdditionsAndRemovalsInAnyOrder) {
    TrackedObjects objects;
    std::vector<SpatialObjectPtr> all;
    for (int name = 0; name < 3000; ++name)
        all.push_back(ObjectNamed(name % 2 ? "a" : "b", name));
    for (const SpatialObjectPtr& object : all)
        objects.Add(object);

    // The fixed seed repeats the same order on each run.
    std::mt19937 random(7);
    std::ranges::shuffle(all, random);
    // A view into `all`, so replacing an element below also replaces the object that the final
    // check expects.
    const auto removed = std::span(all).first(2000);
    for (const SpatialObjectPtr& object : removed)
        objects.Remove(*object);
    // Some come back, under the same keys but as new versions.
    for (int again = 0; again < 500; ++again) {
        removed[again] = ObjectNamed(removed[again]->asset.key.source, std::stoi(removed[again]->asset.key.key.Name));
        objects.Add(removed[again]);
    }

    ASSERT_EQ(objects.All().size(), 1500U);
    for (size_t index = 0; index < all.size(); ++index) {
        const SpatialObjectPtr found = objects.Find(all[index]->asset.key);
        const bool tracked = index < 500 || index >= 2000;
        EXPECT_EQ(found, tracked ? all[index] : nullptr) << all[index]->asset.key.key.Name;
        EXPECT_EQ(all[index]->IsTracked(), tracked);
    }
    // Name 1 is tracked under source "a", so this shows that the source is part of the key.
    EXPECT_EQ(objects.Find(ObjectNamed("c", 1)->asset.key), nullptr);
    EXPECT_EQ(objects.Count(SpatialObject::Stage::Absent), 1500);

    objects.Clear();
    EXPECT_EQ(objects.Find(all.back()->asset.key), nullptr);
    // The test still owns the objects, so clearing must also reset their own mark.
    EXPECT_FALSE(all.back()->IsTracked());
}

} // namespace
} // namespace Quarn
