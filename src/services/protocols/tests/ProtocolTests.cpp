/*
 * Checks the merge of manifest deltas and the unpacking of item messages. The fixture starts each
 * delta test with meshes A, C and D in the manifest and a delta to version 2 that modifies A and
 * adds B. A test adds removals or faults to that delta, applies it and compares what the manifest
 * then holds.
 */
#include "services/protocols/AssetExtensions.h"
#include "services/protocols/ManifestDelta.h"

#include "ServiceModels.pb.h"

#include <gtest/gtest.h>

#include <map>

namespace Quarn {
namespace {

/// Meshes by id, each with a path that tells its revisions apart.
using Listing = std::map<std::string, std::string>;

// One listing cannot repeat an id, since it is a map, so a duplicate entry takes a second call.
void Add(google::protobuf::RepeatedPtrField<Morvane::ManifestDataEntry>& entries, const Listing& listing) {
    for (const auto& [id, path] : listing) {
        auto& entry = *entries.Add();
        entry.mutable_key()->mutable_id()->set_value(id);
        entry.mutable_key()->set_assettype(Morvane::MESH);
        entry.set_modelpath(path);
    }
}

class ManifestDelta : public testing::Test {
protected:
    ManifestDelta() {
        Add(*m_Manifest.mutable_entries(), {{"A", "old"}, {"C", "old"}, {"D", "old"}});
        m_Delta.set_version("2");
        Add(*m_Delta.mutable_modifiedentries(), {{"A", "new"}, {"B", "new"}});
    }

    void Remove(const std::string& id, Morvane::AssetType type = Morvane::MESH) {
        auto& key = *m_Delta.add_removedkeys();
        key.mutable_id()->set_value(id);
        key.set_assettype(type);
    }

    Listing Held() const {
        Listing listing;
        // Appending instead of assigning exposes duplicates: two entries for A would read "oldnew"
        // and match no expected listing.
        for (const auto& entry : m_Manifest.entries())
            listing[entry.key().id().value()] += entry.modelpath();
        return listing;
    }

    Morvane::ManifestData m_Manifest;
    Morvane::ManifestDeltaResponse m_Delta;
};

TEST_F(ManifestDelta, RemovesAndThenModifies) {
    // A is both removed and modified, and the modified entry wins. C goes, and a key that the
    // manifest lacks is ignored.
    for (const char* id : {"A", "C", "unknown"})
        Remove(id);
    // D is held as a mesh, so removing a material with the same id leaves it alone.
    Remove("D", Morvane::MATERIAL);
    ApplyDelta(m_Manifest, std::move(m_Delta));
    EXPECT_EQ(Held(), (Listing{{"A", "new"}, {"B", "new"}, {"D", "old"}}));
    EXPECT_EQ(m_Manifest.manifestversion(), "2");
}

TEST_F(ManifestDelta, AResetLeavesExactlyTheModifiedEntries) {
    m_Delta.set_reset(true);
    // B stays although it is listed as removed, while C and D go without being named.
    Remove("B");
    ApplyDelta(m_Manifest, std::move(m_Delta));
    EXPECT_EQ(Held(), (Listing{{"A", "new"}, {"B", "new"}}));
}

TEST_F(ManifestDelta, AMalformedDeltaChangesNothing) {
    const auto before = m_Manifest.SerializeAsString();
    // A copy, because the second half of the test still needs the fixture's delta.
    auto keyless = m_Delta;
    keyless.add_modifiedentries();
    EXPECT_THROW(ApplyDelta(m_Manifest, std::move(keyless)), std::invalid_argument);
    Add(*m_Delta.mutable_modifiedentries(), {{"B", "twice"}});
    EXPECT_THROW(ApplyDelta(m_Manifest, std::move(m_Delta)), std::invalid_argument);
    EXPECT_EQ(m_Manifest.SerializeAsString(), before);
}

TEST(AssetExtensions, AnInstanceTravelsBeforeItsHash) {
    // A carrier with only a hash parses well but has no instance to convert, so the failure comes
    // from ToSyncModel and not from parsing.
    Morvane::ObjectInstanceAsset asset;
    ASSERT_TRUE(asset.ParseFromString("\x12\x01h"));
    EXPECT_EQ(asset.hash(), "h");
    EXPECT_THROW(AssetExtensions::ToSyncModel(asset), std::invalid_argument);

    ASSERT_TRUE(asset.ParseFromString("\x0A\x03\x12\x01n\x12\x01h"));
    EXPECT_EQ(AssetExtensions::ToSyncModel(asset)->Kind(), SyncModelKind::ObjectInstance);
}

} // namespace
} // namespace Quarn
