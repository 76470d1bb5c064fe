/*
 * Checks that a ManifestTable returns the hash of an item by source and key, and that replacing
 * one manifest with another yields the right lists of added, removed and changed items. A large
 * manifest goes in first, then an edited copy of it. The table keeps its content between the two
 * calls, so the second diff is measured against the first manifest, and lookups afterwards must
 * answer from the second.
 */
#include "streaming/nodes/streamer/ManifestTable.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/manifest/SyncManifest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::UnorderedElementsAre;

PersistentKey Instance(int number) {
    return PersistentKey::GetKey<SyncObjectInstance>(SyncId{std::to_string(number)});
}

const PersistentKey k_Mesh = PersistentKey::GetKey<SyncMesh>(SyncId{"mesh"});

// Joins name and hash into one string, such as "1=new", so a single comparison covers both which
// item is listed and which hash it carries.
std::vector<std::string> Names(const std::vector<StreamAsset>& assets) {
    std::vector<std::string> names;
    for (const StreamAsset& asset : assets)
        names.push_back(asset.key.key.Name + "=" + asset.hash.str());
    return names;
}

TEST(ManifestTable, KeepsEachItemsHashAndTellsTheNextManifestsDifferences) {
    constexpr int k_Instances = 5000;
    SyncManifest first{.SourceId = "walls"};
    // The number padded with zeros to 32 characters gives each instance its own hash, so a lookup
    // that lands on a neighbour fails.
    for (int number = 0; number < k_Instances; ++number)
        first.Append(Instance(number), "", fmt::format("{:032}", number), {Vec3(number), Vec3(number + 1)});
    first.Append(k_Mesh, "walls/mesh", "m1", {});
    ManifestTable table;

    const ManifestDiff opened = table.Replace(first);
    // The manifest holds 5001 entries, yet 5000 are reported: the mesh is missing from the first
    // diff, although its hash can be looked up.
    EXPECT_EQ(opened.added.size(), k_Instances);
    EXPECT_TRUE(opened.removed.empty() && opened.changed.empty());
    for (int number = 0; number < k_Instances; ++number)
        ASSERT_EQ(table.FindHash({"walls", Instance(number)}), fmt::format("{:032}", number)) << number;
    EXPECT_EQ(table.FindHash({"walls", k_Mesh}), "m1");
    EXPECT_EQ(table.FindHash({"walls", Instance(k_Instances)}), std::nullopt);
    // The key exists, but under another source, so the source takes part in the lookup.
    EXPECT_EQ(table.FindHash({"doors", Instance(1)}), std::nullopt);

    SyncManifest second = first;
    second.Content.erase(Instance(0));
    second.Content[Instance(1)].Hash = "new";
    // The hash stays as it was here, so a new bounding box alone must make instance 2 count as
    // changed.
    second.Content[Instance(2)].BoundingBox = {Vec3(-1), Vec3(1)};
    // A new model path with the same hash is no change: the mesh must not turn up in the lists
    // below.
    second.Content[k_Mesh].ModelPath = "elsewhere";
    second.Append(Instance(k_Instances), "", "added", {Vec3(0), Vec3(1)});

    const ManifestDiff republished = table.Replace(second);
    EXPECT_THAT(Names(republished.removed), UnorderedElementsAre(fmt::format("0={:032}", 0)));
    EXPECT_THAT(Names(republished.changed), UnorderedElementsAre("1=new", fmt::format("2={:032}", 2)));
    EXPECT_THAT(Names(republished.added), UnorderedElementsAre(fmt::format("{}=added", k_Instances)));
    EXPECT_EQ(table.FindHash({"walls", Instance(0)}), std::nullopt);
    EXPECT_EQ(table.FindHash({"walls", Instance(1)}), "new");
    EXPECT_EQ(table.FindHash({"walls", Instance(k_Instances)}), "added");
}

} // namespace
} // namespace Quarn
