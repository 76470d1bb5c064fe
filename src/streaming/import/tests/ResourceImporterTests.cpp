/*
 * Runs the mesh and texture importers and ColorHelper on small models made in memory and compares
 * the results with fixed values or with those of a second import. Synced wraps a model with its
 * key in the form the importers take. Both first imports and reimports over an existing resource
 * are covered, with broken input as well as good.
 */
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "streaming/import/ColorHelper.h"
#include "streaming/import/SyncMeshImporter.h"
#include "streaming/import/SyncTextureImporter.h"
#include "streaming/import/tests/TestCaches.h"
#include "support/base/LogCapture.h"
#include "support/base/Near.h"
#include "support/streaming/TestModels.h"

#include <thread>

namespace Quarn {
namespace {

using namespace TestModels;

TEST(MeshImport, MakesUpForListsOfTheWrongLength) {
    // The quad has four vertices, so these lists are empty, too short and too long. With length 2
    // the second UV keeps its 7 and the fourth is filled with 0; 9 entries are cut to 4. Normals
    // are not patched but replaced by the quad's own (0, 0, -1).
    for (const std::size_t length : {0, 2, 9}) {
        SyncMesh quad = QuadMesh("quad");
        quad.Normals.assign(length, k_Up);
        quad.Uvs.assign(length, Vec2(7));
        const auto mesh = SyncMeshImporter().Import(Synced(quad));

        ASSERT_EQ(mesh->Uvs().size(), 4);
        EXPECT_EQ(mesh->Uvs()[1], Vec2(length > 1 ? 7 : 0));
        EXPECT_EQ(mesh->Uvs()[3], Vec2(length > 3 ? 7 : 0));
        EXPECT_TRUE(Near(mesh->Normals()[0], {0, 0, -1}));
    }
}

TEST(MeshImport, RefusesBadIndicesAndKeepsTheOldContent) {
    const auto mesh = SyncMeshImporter().Import(Synced(CubeMesh("mesh")));
    // Index 4 lies one past the quad's last vertex, -1 is negative, and four indices make no whole
    // number of triangles. The bad list follows the quad's good one, so the check has to finish
    // before the cube's 12 triangles are overwritten.
    for (const std::vector<int>& triangles : {std::vector{0, 1, 4}, {0, 1, -1}, {0, 1, 2, 3}}) {
        SyncMesh broken = QuadMesh("mesh");
        broken.SubMeshes.push_back({triangles});
        EXPECT_THROW(SyncMeshImporter().Reimport(Synced(broken), *mesh), std::invalid_argument);
        EXPECT_EQ(mesh->TriangleCount(), 12);
    }
    SyncMeshImporter().Reimport(Synced(QuadMesh("mesh")), *mesh);
    EXPECT_EQ(mesh->TriangleCount(), 2);
}

TEST(MeshImport, WidensIndicesAbove65530Vertices) {
    SyncMesh large;
    // The format follows the number of vertices even without triangles, and 65530 is the last
    // count that stays at 16 bits.
    large.Vertices.resize(65530);
    EXPECT_EQ(SyncMeshImporter().Import(Synced(large))->GetIndexFormat(), IndexFormat::UInt16);
    large.Vertices.resize(65531);
    EXPECT_EQ(SyncMeshImporter().Import(Synced(large))->GetIndexFormat(), IndexFormat::UInt32);
}

TEST(TextureImport, DecodesPicturesAndSurvivesDamagedOnes) {
    Image picture(2, 3, {10, 20, 30});
    picture.At(1, 0) = {200, 0, 0};
    SyncTexture published = PictureTexture("bricks", picture);
    const auto texture = SyncTextureImporter().Import(Synced(published));
    EXPECT_EQ(texture->GetImage(), picture);
    EXPECT_EQ(texture->Options().colorSpace, ColorSpace::Srgb);

    // Capturing starts after the good import, so the message must come from the cut one, which
    // yields a texture 1 wide instead of an exception.
    const LogCapture log;
    published.Source.resize(20);
    EXPECT_EQ(SyncTextureImporter().Import(Synced(published))->Width(), 1);
    EXPECT_TRUE(log.Contains("bricks"));
}

TEST(TextureImport, TurnsHeightsIntoSlopes) {
    Image heights(5, 5, {0, 0, 0});
    heights.At(2, 2) = {255, 255, 255};
    SyncTexture published = PictureTexture("bumps", heights);
    published.ConvertToNormalMap = true;
    const auto texture = SyncTextureImporter().Import(Synced(published));

    const Image& normals = texture->GetImage();
    EXPECT_EQ(texture->Options().colorSpace, ColorSpace::Linear);
    EXPECT_EQ(normals.At(0, 0), (Pixel{127, 127, 255}));
    // Only the neighbours of the white pixel slope. To its left and right, red moves from 127 to
    // 68 and 186, while blue stays at 255.
    EXPECT_EQ(normals.At(1, 2), (Pixel{68, 127, 255}));
    EXPECT_EQ(normals.At(3, 2), (Pixel{186, 127, 255}));
    EXPECT_EQ(normals.At(2, 1), (Pixel{127, 186, 255}));

    // Converts in place; the last argument turns the green slope round, from 186 to 68.
    SyncTextureImporter::ConvertToNormalMap(heights, 2, true);
    EXPECT_EQ(heights.At(2, 1), (Pixel{127, 68, 255}));
}

TEST(TextureImport, TakesThePictureThatAWorkerDecoded) {
    Image heights(4, 3, {0, 0, 0});
    heights.At(1, 1) = {255, 255, 255};
    for (const bool isNormalMap : {false, true}) {
        SyncTexture published = PictureTexture("bumps", heights);
        published.ConvertToNormalMap = isNormalMap;
        SyncModelPtr prepared;
        // The join comes before the first read of prepared, so the two threads do not touch it at
        // once.
        std::thread([&] {
            prepared = SyncTextureImporter::Prepare(std::make_shared<const SyncTexture>(published));
        }).join();
        const auto decoded = std::dynamic_pointer_cast<const DecodedSyncTexture>(prepared);
        ASSERT_TRUE(decoded && decoded->picture);

        const SyncTextureImporter importer;
        const SyncedData<std::shared_ptr<const SyncTexture>> synced{{}, decoded};
        const auto texture = importer.Import(synced);
        EXPECT_EQ(texture->GetImage(), importer.Import(Synced(published))->GetImage());
        // The record no longer holds a second copy, and importing it again decodes it again.
        EXPECT_FALSE(decoded->picture);
        importer.Reimport(synced, *texture);
        EXPECT_EQ(texture->GetImage(), importer.Import(Synced(published))->GetImage());
    }

    SyncTexture damaged = PictureTexture("bricks", heights);
    damaged.Source.resize(20);
    const SyncModelPtr item = std::make_shared<const SyncTexture>(damaged);
    // The very same pointer comes back when the picture cannot be decoded, and below when the item
    // is no texture.
    EXPECT_EQ(SyncTextureImporter::Prepare(item), item);
    const SyncModelPtr mesh = std::make_shared<const SyncMesh>(QuadMesh("quad"));
    EXPECT_EQ(SyncTextureImporter::Prepare(mesh), mesh);
}

TEST(ColorHelper, KnowsEachByteOrder) {
    using enum ColorHelper::TextureFormat;
    using Bytes = std::vector<std::uint8_t>;
    // Pixel 1 starts at byte 3 in Rgb and at byte 4 in the others. 0.5 becomes 127 and 0.2 becomes
    // 51; Rgb has no room for alpha, which reads back as 255.
    const std::pair<ColorHelper::TextureFormat, Bytes> cases[] = {{Rgb, {0, 0, 0, 255, 127, 0, 0, 0}},
                                                                  {Rgba, {0, 0, 0, 0, 255, 127, 0, 51}},
                                                                  {Argb, {0, 0, 0, 0, 51, 255, 127, 0}}};
    for (const auto& [format, expected] : cases) {
        Bytes bytes(8);
        ColorHelper::WriteColor(bytes, format, 1, {1, 0.5f, 0, 0.2f});
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(ColorHelper::ReadColor(bytes, format, 1), Color::FromBytes(255, 127, 0, format == Rgb ? 255 : 51));
    }
}

} // namespace
} // namespace Quarn
