/*
 * Paints a dial's marks and fine scale into one row of coverage values and hands the row to a
 * shader as a texture. `Draw` maps each value through the scaler to an angle and from there to a
 * place between 0 and 1 along the row, where `DrawPoint` paints a short soft-edged line. `Update`
 * creates the material and texture at first need, sets the shader's parameters and uploads the
 * fresh row as alpha. The row is one static buffer, so a reference returned by `Draw` holds its
 * content only until the next `Draw` by any graduation.
 */
#include "touch_ui/dial/CircularGraduation.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "touch_ui/controls/Utilities.h"

#include <cmath>

namespace Quarn {
namespace {

CircularGraduation::Pixels s_Pixels{};

// Paints a line `width` pixels wide centred on p, where 0 is the first pixel and 1 the last. With
// the centre at pixel 1000, width 4 and intensity 1, pixels 999 to 1001 get 255, while 998 and
// 1002 lie exactly on the edge and get half, 127. A place that is not finite, as an angular range
// of 0 gives, paints nothing.
void DrawPoint(float p, float width, float intensity) {
    if (!std::isfinite(p))
        return;
    constexpr int last = CircularGraduation::k_ScaleResolution - 1;
    const float c = p * last;
    const float h = width / 2;
    // Clamped while still a float, because converting a float beyond the range of int is
    // undefined. A line far outside the row leaves at most an end pixel to visit, whose coverage
    // is 0.
    const int from = std::max(0, static_cast<int>(std::floor(std::clamp(c - h, -1.0f, float(last)))));
    const int to = std::min(last, static_cast<int>(std::ceil(std::clamp(c + h, 0.0f, float(last + 1)))));
    for (int i = from; i <= to; ++i) {
        const float coverage = Utilities::Smoothstep(h + 1.0f / 4096, h - 1.0f / 4096, std::abs(float(i) - c));
        uint8_t& pixel = s_Pixels[static_cast<std::size_t>(i)];
        // Keeps the brighter value, so a fine line at half intensity never dims a mark it crosses.
        pixel = std::max(pixel, static_cast<uint8_t>(intensity * 255 * coverage));
    }
}

} // namespace

CircularGraduation::CircularGraduation() = default;
CircularGraduation::~CircularGraduation() = default;

const CircularGraduation::Pixels& CircularGraduation::Draw(const Parameters& parameters, std::span<const float> entries,
                                                           float minValue, float maxValue, const IScaler& scaler) {
    s_Pixels.fill(0);
    const float range = parameters.angularRange;
    // An angle of +range lands at 0, 0 in the middle and -range at 1: with a range of 90, an angle
    // of 45 gives 45 / 180 = 0.25.
    const auto place = [&](float value) {
        return (range - scaler.ValueToAngle(minValue, maxValue, range, value)) / (2 * range);
    };
    for (const float entry : entries)
        DrawPoint(place(entry), static_cast<float>(parameters.entryLineWidth), 1.0f);

    const float span = std::abs(maxValue - minValue);
    // Without a span there is no fine scale to draw, and the steps below would never advance.
    if (std::abs(parameters.scaleDensityHint) <= std::numeric_limits<float>::denorm_min() || !(span > 0.0f) ||
        !std::isfinite(span))
        return s_Pixels;
    // The step is the first of a power of ten and its halvings to be no more than twice `unit`. A
    // span of 100 with a hint of 30 gives a unit of 3.33; 10 is above 6.67, so the step becomes 5.
    // It never falls below the unit, so the hint is an upper bound on the density.
    const float unit = span / std::max(1.0f, parameters.scaleDensityHint);
    float step = std::pow(10.0f, std::ceil(std::log10(unit)));
    while (step > 2 * unit)
        step /= 2;
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    int count = 0;
    // Starts at the first multiple of the step not below `low`: 12 with a step of 5 starts at 15.
    // The count bounds the loop even where the step is too small to move a large float.
    for (float value = step * std::ceil(low / step); count < k_ScaleResolution; value += step, ++count) {
        DrawPoint(place(value), static_cast<float>(parameters.lineWidth), 0.5f);
        // No line follows at or past the upper end: from 0 to 100 in steps of 5, the last one is
        // at 95.
        if (!(value + step < high))
            break;
    }
    return s_Pixels;
}

std::shared_ptr<Material> CircularGraduation::Update(const Parameters& parameters, std::span<const float> entries,
                                                     float minValue, float maxValue, const IScaler& scaler) {
    if (!m_Material) {
        const Shader* shader = Shader::Find("Materials/CircularGraduation");
        // Without the shader nothing is stored, so the next call looks for it again; the caller
        // must cope with null.
        if (!shader)
            return nullptr;
        m_Material = std::make_shared<Material>(shader);
        m_Texture =
            std::make_shared<Texture>(Image(k_ScaleResolution, 1), TextureOptions{.colorSpace = ColorSpace::Linear,
                                                                                  .filter = TextureFilter::Smooth,
                                                                                  .wrap = TextureWrap::Clamp,
                                                                                  .mipmaps = false});
    }
    m_Material->SetFloat("_AngularRange", parameters.angularRange);
    m_Material->SetFloat("_Rotation", 90.0f);
    m_Material->SetFloat("_Orientation", parameters.orientation == Orientation::Left ? 1.0f : -1.0f);
    m_Material->SetVector("_RadiusMinMax", Vec4(parameters.radiusMinMax, 0.0f, 0.0f));
    m_Material->SetFloat("_Antialiasing", parameters.antialiasing);
    m_Material->SetColor("_Color", parameters.color);
    const Pixels& pixels = Draw(parameters, entries, minValue, maxValue, scaler);
    Image row(k_ScaleResolution, 1);
    // The coverage goes into alpha alone; the colour comes from the material's `_Color`.
    for (int i = 0; i < k_ScaleResolution; ++i)
        row.At(i, 0) = Pixel{255, 255, 255, pixels[static_cast<std::size_t>(i)]};
    m_Texture->SetImage(row);
    m_Material->SetTexture("_ScaleTex", m_Texture);
    return m_Material;
}

// Both go together, because `Update` tests only the material before it uses the texture. A later
// `Update` builds them anew.
void CircularGraduation::Dispose() {
    m_Material.reset();
    m_Texture.reset();
}

} // namespace Quarn
