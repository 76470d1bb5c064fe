/*
 * Turns a Finish into a material and the textures it needs. MakeFinish looks up the recipe and
 * copies its plain values; if there is a pattern, Paint runs it for every pixel, once for the
 * colour and again for the relief where wanted. The patterns draw their variation from Scatter,
 * which depends on its arguments alone, so each build gives the same images. They also have to
 * repeat without a seam at the tile's edge.
 */
#include "sample_building/Finishes.h"

#include "core/Color.h"
#include "engine/render/ImageCodec.h"

#include <array>

namespace Quarn::Sample {
namespace {

// The cell and block sizes used below divide 256, which is what lets the patterns repeat without a
// seam.
constexpr int k_TextureSide = 256;

/// A pattern at one point of its tile: a factor on the finish's colour, and a height from 0 to 1.
struct Surface {
    // May exceed 1, as in the bright lines of Cells; ToByte clamps the result.
    float shade = 1;
    float height = 1;
};
using Pattern = Surface (*)(int x, int y);

/// Smooth noise that repeats with the tile, in cells of the given size.
float Noise(int x, int y, int cellWidth, int cellHeight) {
    // Corner indices wrap at the number of cells, so the last cell blends back into the first. A
    // cell larger than the tile would make that number 0 and the remainder undefined. The cell
    // width as third argument gives noise of different widths different values.
    const auto at = [&](int right, int up) {
        return Scatter((x / cellWidth + right) % (k_TextureSide / cellWidth),
                       (y / cellHeight + up) % (k_TextureSide / cellHeight), cellWidth);
    };
    // How far the pixel lies into its cell, from 0 to just below 1: x = 40 with cells of 32 is
    // cell 1 at 0.25.
    const float across = static_cast<float>(x % cellWidth) / static_cast<float>(cellWidth);
    const float along = static_cast<float>(y % cellHeight) / static_cast<float>(cellHeight);
    return Lerp(Lerp(at(0, 0), at(1, 0), across), Lerp(at(0, 1), at(1, 1), across), along);
}

/// Blocks in courses, each shifted by half a block.
Surface Bond(int x, int y, IVec2 block, float variation, float jointShade) {
    constexpr int k_Joint = 2;
    const int course = y / block.y;
    // Odd courses move by half a block, 32 pixels for bricks. Wrapping keeps a block whole across
    // the tile's edge: in course 1, x = 230 becomes 6 and x = 0 becomes 32, both in block 0 with
    // one tone. This needs an even number of courses, or the shift would break where the tile
    // repeats vertically.
    x = (x + course % 2 * block.x / 2) % k_TextureSide;
    const float grain = 0.06f * Noise(x, y, 2, 2);
    if (x % block.x < k_Joint || y % block.y < k_Joint)
        return {jointShade + grain, 0.35f};
    return {1 - variation * Scatter(x / block.x, course) + grain, 0.65f + grain};
}

Surface Bricks(int x, int y) {
    // On a tile of 1.2 metres, 64 by 16 pixels make a brick of 0.3 by 0.075. The joint shade of
    // 1.25 is lighter than the bricks; the slabs have darker joints.
    return Bond(x, y, {64, 16}, 0.3f, 1.25f);
}

Surface Slabs(int x, int y) {
    return Bond(x, y, {128, 64}, 0.1f, 0.72f);
}

Surface Cells(int x, int y) {
    return {x % 32 < 1 || y % 32 < 1 ? 3.0f : 1.0f};
}

Surface Grain(int x, int y) {
    // Cells far taller than wide draw the noise out into streaks along y. The second noise has one
    // cell in height, so it does not change along y at all.
    return {0.8f + 0.2f * Noise(x, y, 4, 128) + 0.1f * Noise(x, y, 32, 256)};
}

Surface Speckles(int x, int y) {
    return {0.86f + 0.14f * Noise(x, y, 2, 2) + 0.07f * Noise(x, y, 16, 16) + 0.05f * Noise(x, y, 64, 64)};
}

struct Recipe {
    const char* name;
    uint32_t color;
    float glossiness = 0.1f;
    float metallic = 0;
    Pattern pattern = nullptr;
    /// Metres that the pattern covers.
    float tile = 1;
    // Needs a pattern as well, since the relief is painted from the pattern's heights.
    bool hasRelief = false;
};

/// In the order of `Finish`.
constexpr std::array<Recipe, static_cast<size_t>(Finish::Lamp) + 1> k_Recipes{{
    {"White Concrete", 0xE4E1DA},
    {"Plaster", 0xF1EFEA},
    {"Brick", 0xA8644A, 0.1f, 0, Bricks, 1.2f, true},
    {"Oak", 0xC9975C, 0.3f, 0, Grain},
    {"Glass", 0x5F93AD, 0.95f},
    {"Anthracite Aluminium", 0x34383D, 0.45f, 0.3f},
    {"Galvanised Steel", 0xB4B9BE, 0.5f, 0.5f},
    {"Carpet", 0x76808C, 0, 0, Speckles},
    {"Limestone", 0xD9D2C3, 0.45f, 0, Slabs, 2.4f},
    {"Granite Paving", 0xB9B5AD, 0.1f, 0, Slabs, 2, true},
    {"Grass", 0x748F4E, 0, 0, Speckles, 6},
    {"Leaves", 0x56803F},
    {"Young Leaves", 0x88A54A},
    {"Bark", 0x66513E},
    {"White Laminate", 0xF5F4F0, 0.4f},
    {"Blue Fabric", 0x30608F, 0},
    {"Ochre Fabric", 0xD2932F, 0},
    {"Screen", 0x15181C, 0.8f},
    {"Solar Cell", 0x1C2C4D, 0.8f, 0.2f, Cells, 1.3f},
    {"Asphalt", 0x55585C, 0.05f, 0, Speckles, 3},
    {"Road Marking", 0xE8E6DF, 0.2f},
    {"Red Car Paint", 0x9E2B25, 0.75f, 0.4f},
    {"Silver Car Paint", 0xAEB3B8, 0.75f, 0.6f},
    {"Blue Car Paint", 0x2B4A75, 0.75f, 0.4f},
    {"White Car Paint", 0xE9E9E6, 0.7f, 0.2f},
    {"Tyre Rubber", 0x232426, 0.15f},
    {"Lamp", 0xFFF6E5},
}};

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255));
}

SyncTexture Paint(const std::string& name, const Recipe& recipe, bool asHeight) {
    Image image(k_TextureSide, k_TextureSide);
    for (int y = 0; y < k_TextureSide; ++y) {
        for (int x = 0; x < k_TextureSide; ++x) {
            const Surface surface = recipe.pattern(x, y);
            // A height map is grey, so the finish's colour plays no part in it.
            const Color color = asHeight ? k_White * surface.height : Color::FromHex(recipe.color) * surface.shade;
            image.At(x, y) = {ToByte(color.r), ToByte(color.g), ToByte(color.b)};
        }
    }
    SyncTexture texture(name, name);
    const std::string png = EncodePng(image);
    texture.Source.assign(png.begin(), png.end());
    texture.ConvertToNormalMap = asHeight;
    return texture;
}

} // namespace

std::string NameOf(Finish finish) {
    // The enum value is the index, so a new finish has to take the same place in the table as in
    // the enum, with Lamp staying last because it sets the table's size.
    return k_Recipes[static_cast<size_t>(finish)].name;
}

FinishItems MakeFinish(Finish finish) {
    const Recipe& recipe = k_Recipes[static_cast<size_t>(finish)];
    const Color color = Color::FromHex(recipe.color);
    FinishItems items{SyncMaterial(recipe.name, recipe.name)};
    SyncMaterial& material = items.material;
    material.AlbedoColor = {color.r, color.g, color.b, 1};
    material.Glossiness = recipe.glossiness;
    material.Metallic = recipe.metallic;
    if (finish == Finish::Glass)
        material.Alpha = 0.95f; // the viewer draws glass far clearer than its alpha says
    if (finish == Finish::Lamp) {
        material.Emission = material.AlbedoColor;
        material.EmissionTemperature = 5500;
    }

    const auto addMap = [&](const char* suffix, bool asHeight) {
        // The map keeps the texture's id rather than a reference, which the next emplace_back
        // could invalidate. Tiling is repeats per metre: a tile of 2 gives 0.5.
        const SyncTexture& texture = items.textures.emplace_back(Paint(material.Name + suffix, recipe, asHeight));
        return SyncMap{.TextureId = texture.Id, .Tiling = Vec2(1 / recipe.tile)};
    };
    // With a pattern the colour is already painted into the map, so the fade goes fully to it;
    // without one the plain albedo colour stands.
    material.AlbedoFade = recipe.pattern ? 1 : 0;
    if (recipe.pattern)
        material.AlbedoMap = addMap(" Colour", false);
    if (recipe.hasRelief)
        material.NormalMap = addMap(" Relief", true);
    return items;
}

float Scatter(int a, int b, int c) {
    // The arithmetic is unsigned, so overflow wraps by definition. The 1 keeps three zero
    // arguments from giving 0, which every round below would leave at 0.
    uint32_t bits = static_cast<uint32_t>(a) * 0x9E3779B1 + static_cast<uint32_t>(b) * 0x85EBCA77 +
                    static_cast<uint32_t>(c) * 0xC2B2AE3D + 1;
    for (int round = 0; round < 3; ++round)
        bits = (bits ^ bits >> 15) * 0x2C1B3C6D;
    // Keeps the upper 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1.
    return static_cast<float>(bits >> 8) / (1 << 24);
}

} // namespace Quarn::Sample
