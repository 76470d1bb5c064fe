/*
 * Fills a view's uniforms with the light of sun, sky and lamps. FindSun picks one directional
 * light; the same light must then go to SetDaylight, which derives the time of day from its
 * height, and to SetLocalLights, which leaves it out so that it does not shine twice.
 */
#include "engine/render/frame/Lighting.h"

#include "core/Geometry.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {
namespace {

constexpr Color k_NightZenith = Color::FromHex(0x0B1226);
constexpr Color k_NightHorizon = Color::FromHex(0x27324A);
constexpr Color k_NightGround = Color::FromHex(0x161B26);
constexpr Color k_DuskHorizon = Color::FromHex(0xF0C29A);
constexpr Color k_DuskSunTint = Color::FromHex(0xFFB878);
/// What is left of the sky's light at night; enough to keep working on the model.
constexpr Color k_NightLightTint = Color::FromHex(0x6E7890);

// Heights of the sun, as the sine of its altitude.
constexpr float k_NightHeight = -0.25f;
constexpr float k_SunsetHeight = -0.02f;
constexpr float k_SunriseHeight = 0.04f;
constexpr float k_DayHeight = 0.12f;
constexpr float k_DuskEndHeight = 0.3f;

constexpr int k_LightsPerVariant = 4;
/// The share of a spot light's cone that has full strength.
constexpr float k_SpotCore = 0.7f;
/// Lamps in models are dim by their numbers; this lets them hold their own beside the light of the sky.
constexpr float k_LampGain = 4;

Vec4 DisplayValue(const Color& color) {
    return {color.r, color.g, color.b, 0};
}

// Light colours are converted for calculating with them, while the sky's own colours go through
// DisplayValue unchanged.
Vec4 LinearValue(const Color& color) {
    return DisplayValue(color.ToLinear());
}

struct Candidate {
    const Light* light;
    Vec3 position;
    float range;
    float distance;
};

std::vector<Candidate> LightsInView(std::span<Light* const> lights, const Light* sun, const View& view) {
    const Frustum frustum = Frustum::FromMatrix(view.ToClip());
    const Vec3 viewer = view.Position();
    std::vector<Candidate> candidates;
    for (const Light* light : lights) {
        // Written as a negation so that an intensity that is not a number is skipped too.
        if (light == sun || !(light->intensity > 0))
            continue;
        if (light->type == LightType::Directional) {
            // Directional lights store the direction towards the light as their position. Their
            // distance of 0 sorts them ahead of lamps, so they are the last to lose a slot.
            candidates.push_back({light, -light->Owner().Forward(), 0, 0});
            continue;
        }
        const SceneObject* space = light->Owner().Space();
        const Vec3 position = light->Owner().Position();
        const float range = light->range * (space ? std::abs(space->WorldScale().x) : 1);
        // Lamps without range are left out, as SetLocalLight divides by its square.
        if (range > 0 && IsFinite(position) && frustum.Overlaps(Bounds::Around(position, Vec3(2 * range))))
            candidates.push_back({light, position, range, glm::distance(viewer, position)});
    }
    return candidates;
}

void SetLocalLight(ViewUniforms& uniforms, std::size_t index, const Candidate& candidate) {
    const Light& light = *candidate.light;
    const bool isLamp = light.type != LightType::Directional;
    // The last component is 0 for directional lights and the inverse square of the range for
    // lamps: a range of 5 gives 0.04.
    uniforms.lightPosition[index] = Vec4(candidate.position, isLamp ? 1 / (candidate.range * candidate.range) : 0);
    uniforms.lightColor[index] = Vec4(Vec3(LinearValue(light.color)) * light.intensity * (isLamp ? k_LampGain : 1), 1);
    if (light.type == LightType::Spot) {
        // The limits keep the two cosines below apart, so the division has a result.
        const float halfAngle = std::clamp(light.spotAngle, 1.0f, 179.0f) * k_DegreesToRadians / 2;
        // Scales the cone so that the cosine from its axis, times fade, plus the colour's last
        // component is 0 at the edge and 1 where the core begins. For an angle of 90 degrees the
        // edge is at 45 and the core at 31.5, which makes fade about 6.87 and the last component
        // about -4.86.
        const float fade = 1 / (std::cos(halfAngle * k_SpotCore) - std::cos(halfAngle));
        uniforms.lightDirection[index] = Vec4(-light.Owner().Forward() * fade, 0);
        uniforms.lightColor[index].w = -std::cos(halfAngle) * fade;
    }
}

} // namespace

// The first directional light with shadows wins, wherever it stands in the list; without one, the
// first directional light is taken. The result is null if there is none.
const Light* FindSun(std::span<Light* const> lights) {
    const Light* first = nullptr;
    for (const Light* light : lights) {
        if (light->type != LightType::Directional)
            continue;
        if (light->shadows != LightShadows::None)
            return light;
        first = first ? first : light;
    }
    return first;
}

void SetDaylight(ViewUniforms& uniforms, const Light* sun, const Sky& sky) {
    // Without a sun these values hold: full day and no dusk.
    float day = 1;
    float dusk = 0;
    if (sun) {
        const Vec3 toSun = -sun->Owner().Forward();
        // A sun halfway between the two heights, at -0.065, with intensity 1 gives 0.5. A weak sun
        // darkens the sky as well, but one stronger than 1 does not brighten it.
        day = glm::smoothstep(k_NightHeight, k_DayHeight, toSun.y) * Clamp01(sun->intensity);
        // This is 1 for a low sun and falls to 0 by the end of dusk; at a height of 0.17 it is
        // 0.5. It stays 1 through the night, where `day` and `risen` are 0 and hide it.
        dusk = 1 - glm::smoothstep(k_SunriseHeight, k_DuskEndHeight, toSun.y);
        const float risen = glm::smoothstep(k_SunsetHeight, k_SunriseHeight, toSun.y);
        uniforms.sunDirection = Vec4(toSun, 0);
        uniforms.sunColor = LinearValue(sun->color * Lerp(k_White, k_DuskSunTint, dusk)) * sun->intensity * risen;
    }

    const Color lightTint = Lerp(k_NightLightTint, k_White, day);
    uniforms.skyLight = LinearValue(sky.skyLight * lightTint);
    uniforms.groundLight = LinearValue(sky.groundLight * lightTint);
    uniforms.skyZenith = DisplayValue(Lerp(k_NightZenith, sky.zenith, day));
    uniforms.skyHorizon = DisplayValue(Lerp(k_NightHorizon, Lerp(sky.horizon, k_DuskHorizon, dusk), day));
    uniforms.skyGround = DisplayValue(Lerp(k_NightGround, sky.ground, day));
}

int SetLocalLights(ViewUniforms& uniforms, std::span<Light* const> lights, const Light* sun, const View& view,
                   int limit) {
    const int available = static_cast<int>(lights.size()) - (sun ? 1 : 0);
    // Slots follow the number of lights, not of those in view, so turning the camera does not
    // change the result. With a sun and five other lights, (5 + 3) / 4 * 4 gives 8.
    const int rounded = (available + k_LightsPerVariant - 1) / k_LightsPerVariant * k_LightsPerVariant;
    const int slots = std::min({rounded, limit, k_MaxLocalLights});

    std::vector<Candidate> candidates = LightsInView(lights, sun, view);
    const std::size_t used = std::min<std::size_t>(candidates.size(), slots);
    // Only the nearest lights that fit are put in order; the rest get no slot.
    std::ranges::partial_sort(candidates, candidates.begin() + static_cast<std::ptrdiff_t>(used), {},
                              &Candidate::distance);
    // Unused slots hold black lights from above.
    uniforms.lightPosition.fill(Vec4(k_Up, 0));
    for (std::size_t index = 0; index < used; ++index)
        SetLocalLight(uniforms, index, candidates[index]);
    // The number of slots, which may be more than the lights written.
    return slots;
}

} // namespace Quarn
