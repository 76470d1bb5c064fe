/*
 * Checks how sync model values travel to and from their protobuf messages, and what is refused on
 * the way. Many tests take a message, often from a value's own `ToData`, change a field or two and
 * read it back with `FromData`, so that the result can be put down to that change. Malformed input
 * has to end in a particular exception type, while certain absent or unknown fields fall back to a
 * default. The tests share a constant hash text and a matrix helper but no changing state, so they
 * can run in any order.
 */
#include "support/base/Near.h"
#include "syncmodel/items/DataUtils.h"
#include "syncmodel/items/SyncModelDescriptorAttribute.h"
#include "syncmodel/items/SyncModelVisit.h"
#include "syncmodel/keys/MD5Hash.h"
#include "syncmodel/manifest/DeprecatedManifestFields.h"
#include "syncmodel/manifest/SyncManifest.h"

#include "Material.pb.h"
#include "Object.pb.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

// 32 lower-case digits, a whole MD5 hash in text. It is also the longest text that `HashText`
// keeps in place, so one more character moves to the heap.
const std::string k_Hash = "000102030405060708090a0b0c0d0eff";

// The arguments are columns, with the translation in `c3`. The matrix goes through a message
// because `FromData` is what splits it into position, rotation and scale.
SyncTransform FromMatrix(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3 = {0, 0, 0, 1}) {
    Morvane::TransformData data;
    *data.mutable_matrix()->mutable_c0() = DataUtils::ToData(c0);
    *data.mutable_matrix()->mutable_c1() = DataUtils::ToData(c1);
    *data.mutable_matrix()->mutable_c2() = DataUtils::ToData(c2);
    *data.mutable_matrix()->mutable_c3() = DataUtils::ToData(c3);
    return SyncTransform::FromData(data);
}

TEST(PersistentKey, DecodesTheOldTextForm) {
    EXPECT_EQ(PersistentKey::Decode("SyncMesh;12"), PersistentKey::GetKey<SyncMesh>("12"));
    // Text after a second semicolon is dropped, so the id here is "1" and not "1;2".
    EXPECT_EQ(PersistentKey::Decode("SyncMesh;1;2").ToString(), "<[SyncMesh][1]>");
    EXPECT_THROW(PersistentKey::Decode("SyncMesh"), std::invalid_argument);
}

TEST(PersistentKey, EveryKindHasItsWireNumberAndExtension) {
    // The numbers are part of the wire format. The extensions are spelled out because they don't
    // always follow the type name: `SyncObjectInstance` goes with ".SyncInstance".
    const std::tuple<const char*, int, const char*> kinds[] = {{"SyncTexture", 0, ".SyncTexture"},
                                                               {"SyncMaterial", 1, ".SyncMaterial"},
                                                               {"SyncMesh", 2, ".SyncMesh"},
                                                               {"SyncObject", 3, ".SyncObject"},
                                                               {"SyncObjectInstance", 4, ".SyncInstance"}};
    for (const auto& [typeName, number, extension] : kinds) {
        const PersistentKey key(typeName, "7");
        EXPECT_EQ(key.ToData().assettype(), number);
        EXPECT_EQ(PersistentKey::FromData(key.ToData()), key);
        EXPECT_EQ(SyncModelDescriptorAttribute::FromPersistentKey(key).Extension, extension);
    }
}

TEST(PersistentKey, RefusesWhatHasNoWireForm) {
    // Two failures are told apart: a type of the model without a wire number is a `domain_error`,
    // a name that belongs to no kind is `out_of_range`.
    EXPECT_THROW(PersistentKey::GetKey<SyncPrefab>("7").ToData(), std::domain_error);
    EXPECT_THROW(PersistentKey("SyncSound", "7").ToData(), std::out_of_range);

    Morvane::AssetKeyData data;
    EXPECT_THROW(PersistentKey::FromData(data), std::invalid_argument);
    // The id has to be there before the odd type is tried; otherwise the missing id would still be
    // what throws.
    data.mutable_id()->set_value("7");
    data.set_assettype(static_cast<Morvane::AssetType>(9));
    EXPECT_THROW(PersistentKey::FromData(data), std::out_of_range);
}

TEST(PersistentKey, KeepsAnyTypeNameAndComparesByItsText) {
    // Names of no kind, made apart, are equal by their text, and sort among the kinds' names by it.
    std::string typed = "Sync";
    // Joined at run time so that the text has its own storage; comparing addresses instead of
    // characters would fail below.
    typed += "Sound";
    const PersistentKey sound(typed, "7");
    EXPECT_EQ(sound, PersistentKey("SyncSound", "7"));
    EXPECT_EQ(std::hash<PersistentKey>{}(sound), std::hash<PersistentKey>{}(PersistentKey("SyncSound", "7")));
    EXPECT_EQ(sound.ToString(), "<[SyncSound][7]>");
    EXPECT_NE(sound, PersistentKey("SyncSounds", "7"));
    // By text, "SyncMesh" < "SyncSound" < "SyncTexture", since M < S < T.
    EXPECT_LT(PersistentKey::GetKey<SyncMesh>("7"), sound);
    EXPECT_LT(sound, PersistentKey::GetKey<SyncTexture>("7"));
    // The type name is compared before the id: an empty name sorts first although "7" is greater
    // than "1".
    EXPECT_LT(PersistentKey("", "7"), PersistentKey::GetKey<SyncMesh>("1"));

    // A kind's name written out is the kind's, whichever way the key was made.
    const PersistentKey instance(std::string("SyncObjectInstance"), "7");
    EXPECT_TRUE(instance.IsKeyFor<SyncObjectInstance>());
    EXPECT_EQ(instance, PersistentKey::GetKey<SyncObjectInstance>("7"));
    EXPECT_TRUE(PersistentKey::Invalid.TypeName.empty());
}

TEST(HashText, KeepsTextOfAnyLengthThroughCopiesAndMoves) {
    // Up to 32 characters stay in place; beyond that the text lives on the heap, which copies must not share.
    for (const std::string& text : {std::string(), k_Hash, k_Hash + "0", std::string(1000, 'f')}) {
        HashText hash(text);
        HashText copy = hash;
        EXPECT_EQ(copy, text);
        EXPECT_EQ(copy.size(), text.size());
        HashText moved = std::move(hash);
        EXPECT_EQ(moved, text);
        // A stricter promise than that of `std::string`, whose moved-from text is unspecified.
        EXPECT_TRUE(hash.empty()); // NOLINT(bugprone-use-after-move)
        copy = moved;
        // Overwriting the source after the copy shows that `copy` holds its own text.
        moved = HashText("other");
        EXPECT_EQ(copy, text);
        EXPECT_EQ(moved, "other");
        const HashText& same = copy;
        // Self-assignment by way of a reference; an assignment that freed its buffer before
        // reading would lose the text here.
        copy = same;
        EXPECT_EQ(std::string(copy), text);
        EXPECT_EQ(std::hash<HashText>{}(copy), std::hash<std::string>{}(text));
    }
    // These differ in the 33rd character alone, so the heap text has to be compared to its end.
    EXPECT_NE(HashText(k_Hash + "0"), HashText(k_Hash + "1"));
    EXPECT_NE(HashText(k_Hash), HashText(k_Hash + "0"));
}

TEST(MD5Hash, ReadsOnlyWholeHashes) {
    // Digits are read in either case and written in lower case.
    EXPECT_EQ(MD5Hash::FromHex("000102030405060708090A0B0C0D0EFF").ToString(), k_Hash);
    // The first two have 31 and 33 characters. The others have exactly 32, so a length check alone
    // would let through the sign, the "g" and the path.
    for (const auto& text :
         {k_Hash.substr(1), k_Hash + "0", "-1" + k_Hash.substr(2), "0g" + k_Hash.substr(2), "../" + k_Hash.substr(3)})
        EXPECT_THROW(MD5Hash::FromHex(text), std::invalid_argument) << text;
    EXPECT_THROW(MD5Hash::FromBytes(std::string(15, 'x')), std::invalid_argument);
}

TEST(MD5Hash, HashesTextAsAscii) {
    EXPECT_EQ(HashingUtils::HashText("abc").ToString(), "900150983cd24fb0d6963f7d28e17f72");
    // "ü" takes two bytes in UTF-8 but becomes a single "?", so replacement goes by character and
    // not by byte.
    EXPECT_EQ(HashingUtils::HashText("Zürich"), HashingUtils::HashBytes("Z?rich"));
}

TEST(SyncTransform, TakesMatricesApart) {
    // The column lengths 2, 3 and 4 are the scale. What remains sends x to -z and z to x, a
    // quarter turn about y, whose quaternion is (0, sin 45°, 0, cos 45°).
    const auto turned = FromMatrix({0, 0, -2, 0}, {0, 3, 0, 0}, {4, 0, 0, 0}, {1, 2, 3, 1});
    EXPECT_TRUE(Near(turned.Position, {1, 2, 3}));
    EXPECT_TRUE(Near(turned.Scale, {2, 3, 4}));
    EXPECT_TRUE(Near(Vec4(turned.Rotation.x, turned.Rotation.y, turned.Rotation.z, turned.Rotation.w),
                     {0, 0.7071f, 0, 0.7071f}));

    // The determinant is -24, and no rotation can mirror. All three scales therefore turn
    // negative, and a half turn about x brings (-2, -3, -4) back to (-2, 3, 4).
    const auto mirrored = FromMatrix({-2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0});
    EXPECT_TRUE(Near(mirrored.Scale, {-2, -3, -4}));
    EXPECT_TRUE(Near(mirrored.Rotation * (mirrored.Scale * Vec3(1)), {-2, 3, 4}));

    // The second column has length zero; dividing by it would put NaN into the rotation.
    const auto flat = FromMatrix({1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0});
    EXPECT_EQ(flat.Scale, Vec3(1, 0, 1));
    EXPECT_TRUE(std::isfinite(glm::length(flat.Rotation)));
}

TEST(SyncTransform, NormalisesRotationsAndRequiresAllParts) {
    EXPECT_EQ(SyncTransform::FromData({}), SyncTransform::Identity);

    auto data = SyncTransform::Identity.ToData();
    // (0, 0, 0, 2) is scaled down to length 1; (0, 0, 0, 0) has no direction and becomes the
    // identity.
    for (const float w : {2.0f, 0.0f}) {
        data.mutable_trs()->mutable_rotation()->set_w(w);
        EXPECT_EQ(SyncTransform::FromData(data), SyncTransform::Identity) << w;
    }
    // An empty message means identity, but once a `trs` is present its scale is required.
    data.mutable_trs()->clear_scale();
    EXPECT_THROW(SyncTransform::FromData(data), std::invalid_argument);
}

TEST(SyncMaterial, WhatTheMessageLacksIsAbsentOrZeroOrAnError) {
    auto data = SyncMaterial("m", "Brick").ToData();
    data.clear_albedomap();
    data.clear_glossiness();
    const auto material = SyncMaterial::FromData(data);
    EXPECT_FALSE(material.AlbedoMap);
    EXPECT_EQ(material.NormalMap, SyncMap::Empty());
    EXPECT_EQ(material.Glossiness, 0);
    // An absent map stays absent when written back, rather than turning into an empty one.
    EXPECT_FALSE(material.ToData().has_albedomap());

    // The copy keeps `data` whole for the next check. A map may be missing, but one that is
    // present needs its tiling.
    auto withoutTiling = data;
    withoutTiling.mutable_normalmap()->clear_tiling();
    EXPECT_THROW(SyncMaterial::FromData(withoutTiling), std::invalid_argument);
    data.clear_emission();
    EXPECT_THROW(SyncMaterial::FromData(data), std::invalid_argument);
}

TEST(SyncLight, UnknownEnumValuesStayInRange) {
    auto data = SyncLight().ToData();
    data.set_type(static_cast<Morvane::LightData::Type>(17));
    data.set_intensityunit(static_cast<Morvane::LightData::IntensityUnit>(-1));
    // An unknown type becomes `Point`, whereas the unit has an `Unknown` value of its own.
    EXPECT_EQ(SyncLight::FromData(data).Type, SyncLightType::Point);
    EXPECT_EQ(SyncLight::FromData(data).IntensityUnit, SyncLightIntensityUnit::Unknown);
}

TEST(SyncManifest, TheListOverridesTheOldMap) {
    const auto mesh = PersistentKey::GetKey<SyncMesh>("1");
    Morvane::ManifestData data;
    // The mesh appears in both the map and the list, the object in the map alone, so two entries
    // remain in the result.
    for (const char* key : {"SyncMesh;1", "SyncObject;1"})
        DeprecatedManifestFields::HashString(DeprecatedManifestFields::Entries(data)[key]) = "old";
    auto& entry = *data.add_entries() = ManifestEntry{.Hash = k_Hash}.ToData(mesh);
    DeprecatedManifestFields::HashString(entry) = "ignored";

    const auto manifest = SyncManifest::FromData(data);
    ASSERT_EQ(manifest.Content.size(), 2u);
    EXPECT_EQ(manifest.Content.at(mesh).Hash, k_Hash);
    EXPECT_FALSE(manifest.Content.at(mesh).BoundingBox.initialized);
    EXPECT_EQ(manifest.Content.at(PersistentKey::GetKey<SyncObject>("1")).Hash, "old");

    // `entry` refers into `data`, so this changes the message itself. A list entry without a key
    // is an error, not skipped.
    entry.clear_key();
    EXPECT_THROW(SyncManifest::FromData(data), std::invalid_argument);
}

} // namespace
} // namespace Quarn
