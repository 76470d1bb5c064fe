/*
 * Checks the data that rendering starts from without drawing a frame: encoded images, mesh
 * geometry, the built-in shapes and material properties. Two helpers make a two-coloured picture
 * and a JPEG file of it in memory, so the decoder needs no files on disk. The mesh tests also pin
 * down conventions that other geometry has to follow, namely winding, normal direction and tangent
 * sign.
 */
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "support/base/Near.h"
#include "support/engine/Pixels.h"

#include <turbojpeg.h>

namespace Quarn {
namespace {

/// Red below, blue above.
Image TwoBands(int width, int height) {
    Image image(width, height, {255, 0, 0, 255});
    // Rows run from the bottom up, so the second half of the pixels is the upper half of the
    // picture. Its alpha of 128 lets the PNG round trip reveal lost transparency.
    std::ranges::fill(image.Pixels().subspan(image.Pixels().size() / 2), Pixel{0, 0, 255, 128});
    return image;
}

std::string EncodeJpeg(Image image) {
    // JPEG stores the top row first, the reverse of the row order here. The image is taken by
    // value, so the caller's stays as it was.
    image.FlipVertically();
    const std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), tjDestroy);
    // This is the largest size the encoder can need, which is what allows TJFLAG_NOREALLOC to keep
    // it within the string's buffer. The call then overwrites the size with the real length, and
    // the string is cut to that.
    unsigned long size = tjBufSize(image.Width(), image.Height(), TJSAMP_444);
    std::string file(size, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(file.data());
    tjCompress2(encoder.get(), &image.At(0, 0).r, image.Width(), 0, image.Height(), TJPF_RGBA, &bytes, &size,
                TJSAMP_444, 95, TJFLAG_NOREALLOC);
    return file.substr(0, size);
}

TEST(ImageCodec, PngKeepsEveryPixelAndJpegKeepsItsWayUp) {
    const Image image = TwoBands(24, 16);
    EXPECT_EQ(DecodeImage(EncodePng(image)), image);

    const Image photo = DecodeImage(EncodeJpeg(image)).value();
    // JPEG is lossy, hence the tolerance. Rows 0 and 15 are the bottom and top of the picture, so
    // a missing flip would swap the two colours.
    EXPECT_TRUE(HasColor(photo.At(3, 0), {1, 0, 0}, 6));
    EXPECT_TRUE(HasColor(photo.At(3, 15), {0, 0, 1}, 6));
}

TEST(ImageCodec, ShrinksLargePicturesAndRefusesBadOnes) {
    const std::string file = EncodePng(TwoBands(40, 8));
    // With a limit of 16, the 40 by 8 picture shrinks by four on both sides. Each new row covers
    // four old rows of one colour, so the result can be compared exactly.
    EXPECT_EQ(DecodeImage(file, 16), TwoBands(10, 2));

    EXPECT_FALSE(DecodeImage(""));
    EXPECT_FALSE(DecodeImage("GIF89a"));
    // The signature and header chunk of a PNG take 33 bytes, so this cut leaves a readable header
    // without the complete picture data.
    EXPECT_FALSE(DecodeImage(file.substr(0, 45)));
    EXPECT_FALSE(DecodeImage("\xFF\xD8\xFF\xD9"));
    EXPECT_FALSE(DecodeImage(EncodePng(Image(k_MaxEncodedImageSide + 1, 1))));
    EXPECT_FALSE(DecodeImage(EncodeJpeg(Image(k_MaxEncodedImageSide + 1, 1))));
}

TEST(Mesh, NormalsPointOutOfClockwiseFacesAndTangentsFollowU) {
    Mesh mesh;
    // The tiny triangle has an edge cross product of (0, 0, -0.000001), which must still become a
    // unit normal and not count as degenerate.
    mesh.SetPositions({{0, 0, 0}, {0, 0.001f, 0}, {0.001f, 0, 0}});
    mesh.SetIndices(0, {0, 1, 2});
    mesh.ComputeNormals();
    EXPECT_TRUE(Near(mesh.Normals()[0], {0, 0, -1}));
    EXPECT_NEAR(glm::length(Vec3(mesh.Tangents()[0])), 1, 1e-5) << "even without texture coordinates";

    mesh.SetUvs({{0, 0}, {0, 1}, {1, 0}});
    // The fourth component is the sign that turns cross(normal, tangent) towards growing V. Here
    // the cross product is (0, -1, 0) while V grows along +y, hence -1; mirroring U below reverses
    // both.
    EXPECT_TRUE(Near(mesh.Tangents()[0], {1, 0, 0, -1}));
    mesh.SetUvs({{1, 0}, {1, 1}, {0, 0}});
    EXPECT_TRUE(Near(mesh.Tangents()[0], {-1, 0, 0, 1}));
}

TEST(Mesh, NeverHoldsAnIndexWithoutItsVertex) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_THROW(mesh.SetIndices(0, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetIndices(0, {0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetUvs({{0, 0}}), std::invalid_argument);

    mesh.SetIndices(1, {0, 1, 2});
    EXPECT_EQ(mesh.SubMeshCount(), 2u);
    // Fewer positions would leave indices 1 and 2 without a vertex, so the triangles are dropped.
    mesh.SetPositions({{0, 0, 0}});
    EXPECT_EQ(mesh.TriangleCount(), 0u);
}

TEST(Primitives, TrianglesFaceTheWayTheirNormalsPoint) {
    for (const MeshPtr& mesh : {Primitives::Cube(), Primitives::Quad(), Primitives::Sphere(), Primitives::Cylinder()}) {
        const auto indices = mesh->Indices(0);
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const Vec3 corner = mesh->Positions()[indices[i]];
            const Vec3 facing =
                glm::cross(mesh->Positions()[indices[i + 1]] - corner, mesh->Positions()[indices[i + 2]] - corner);
            ASSERT_GE(glm::dot(facing, mesh->Normals()[indices[i]]), -1e-6f) << mesh->Name();
            // These shapes surround the origin or pass through it, so an outward face never points
            // back towards it. The small negative bound allows for rounding and triangles without
            // area.
            ASSERT_GE(glm::dot(facing, corner), -1e-6f) << mesh->Name();
        }
    }
}

TEST(Material, ReadsItsShadersDefaultsAndDeclaresOnlyItsShadersProperties) {
    const MaterialPtr material = Material::Create("QuarnMorvane/Standard Opaque");
    EXPECT_EQ(material->GetFloat("_CutoutThreshold"), 0.5f);
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vec2(1));
    EXPECT_TRUE(material->HasProperty("_Cull"));
    EXPECT_FALSE(material->HasProperty("_Alpha"));
    EXPECT_FALSE(material->IsTransparent());

    material->SetFloat("_Cull", 2);
    // The new shader does not declare the property, so the value set just before does not keep it
    // alive.
    material->SetShader(Shader::Find("QuarnMorvane/Standard Transparent Double Sided"));
    EXPECT_FALSE(material->HasProperty("_Cull"));
    EXPECT_TRUE(material->IsTransparent());

    EXPECT_TRUE(Material::Create("QuarnMorvane/Review Transparent")->HasProperty("_MorvaneAlpha"));
    EXPECT_THROW(Material::Create("No such shader"), std::invalid_argument);
}

} // namespace
} // namespace Quarn
