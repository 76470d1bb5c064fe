/*
 * Lays out the plot around an office block: ground, paving and street first, then parked cars,
 * planting, benches and lamps. BuildGrounds drives it and takes the rectangle from PlotOf, so the
 * helpers share one set of edges in the block's own coordinates, with the street at the low end of
 * z. One-off surfaces go through ModelAuthor::Add, repeated things through Place with a family
 * from the catalog. Variety comes from Scatter, so the same plan gives the same grounds.
 */
#include "sample_building/Grounds.h"

namespace Quarn::Sample {
namespace {

constexpr float k_SideMargin = 11;
constexpr float k_FrontMargin = 25;
constexpr float k_BackMargin = 10;
/// The lawn lies a kerb below the paving, and that just below the ground floor.
constexpr float k_PavingLevel = -0.02f;
constexpr float k_LawnLevel = -0.08f;
constexpr float k_SoilDepth = 0.7f;
constexpr float k_Apron = 2.5f;
constexpr float k_Footway = 3;
/// A street of two lanes runs along the south edge of the plot, a kerb below the footway.
constexpr float k_Street = 7.5f;
// One centimetre above the lawn, because the lawn runs under the street as well; at equal levels
// the two top faces would coincide.
constexpr float k_StreetLevel = k_LawnLevel + 0.01f;
constexpr float k_CarPitch = 5.8f;
constexpr float k_HalfForecourt = 6;

void AddGround(ModelAuthor& author, const BlockPlan& plan, const Bounds& plot) {
    author.Add(
        {"Topography", "Lawn"},
        Solid()
            .Box(Finish::Grass, {plot.min.x, k_LawnLevel - 0.1f, plot.min.z}, {plot.max.x, k_LawnLevel, plot.max.z})
            .Box(Finish::Concrete, plot.min, {plot.max.x, k_LawnLevel - 0.1f, plot.max.z}));

    const auto pave = [&](const char* name, const Vec2& southWest, const Vec2& northEast) {
        author.Add({"Site", name}, Solid().Box(Finish::Paving, {southWest.x, k_LawnLevel, southWest.y},
                                               {northEast.x, k_PavingLevel, northEast.y}));
    };
    const float apron = BlockPlan::k_Facade + k_Apron;
    const float kerb = plot.min.z + k_Street;
    const float footway = kerb + k_Footway;
    pave("Apron", {-k_Apron, -apron}, {plan.Length() + k_Apron, apron});
    pave("Forecourt", {plan.EntranceX() - k_HalfForecourt, footway}, {plan.EntranceX() + k_HalfForecourt, -apron});
    pave("Footway", {plot.min.x, kerb}, {plot.max.x, footway});

    Solid street =
        Solid().Box(Finish::Asphalt, {plot.min.x, k_LawnLevel - 0.02f, plot.min.z}, {plot.max.x, k_StreetLevel, kerb});
    const float middle = plot.min.z + k_Street / 2;
    // Dashes of 3 m with gaps of 3 m. A dash that would reach the east edge of the plot is left
    // out.
    for (float x = plot.min.x + 1; x + 3 < plot.max.x; x += 6)
        street.Box(Finish::RoadMarking, {x, k_StreetLevel, middle - 0.06f},
                   {x + 3, k_StreetLevel + 0.01f, middle + 0.06f});
    author.Add({"Roads", "Two-Lane Street"}, std::move(street));
}

/// Cars stand at the north kerb, facing west as the traffic on that side goes.
void ParkCars(ModelAuthor& author, const Catalog& catalog, const BlockPlan& plan, const Bounds& plot) {
    const float z = plot.min.z + k_Street - 1.25f;
    int bay = 0;
    for (float x = plot.min.x + 4; x + 3 < plot.max.x; x += k_CarPitch, ++bay) {
        // Below 0.3 the bay stays empty. Otherwise the same number picks the car and shifts it by
        // -0.2 to 0.5 m, so neighbours stay at least 5.8 - 0.7 = 5.1 m apart. The catalog needs at
        // least one car, since the count is the divisor.
        const float chance = Scatter(bay, 7);
        if (chance < 0.3f || std::abs(x - plan.EntranceX()) < k_HalfForecourt)
            continue;
        const auto& car = catalog.cars[static_cast<size_t>(chance * 100) % catalog.cars.size()];
        author.Place(car, {x + chance - 0.5f, k_StreetLevel, z}, 180);
    }
}

/// Calls back at even intervals from one point to another, both included.
template <class Plant>
void Row(const Vec2& from, const Vec2& to, float spacing, Plant plant) {
    // The spacing is approximate, as the gaps are rounded to a whole number: 20 m at a spacing of
    // 9 gives 2 gaps of 10 m and so 3 plants. The minimum of one gap keeps the division below
    // valid when both ends meet.
    const int gaps = std::max(1, RoundToInt(glm::distance(from, to) / spacing));
    for (int index = 0; index <= gaps; ++index) {
        const Vec2 at = Lerp(from, to, static_cast<float>(index) / static_cast<float>(gaps));
        plant(Vec3(at.x, k_LawnLevel, at.y), Scatter(RoundToInt(at.x), RoundToInt(at.y)));
    }
}

} // namespace

Bounds PlotOf(const BlockPlan& plan) {
    return {{-k_SideMargin, -k_SoilDepth, -BlockPlan::k_Facade - k_FrontMargin},
            {plan.Length() + k_SideMargin, 0, BlockPlan::k_Facade + k_BackMargin}};
}

void BuildGrounds(ModelAuthor& author, const Catalog& catalog, const BlockPlan& plan) {
    const Bounds plot = PlotOf(plan);
    author.SetLevel("Site");
    AddGround(author, plan, plot);

    const auto grow = [&](const Family& plant, float clearance) {
        // The clearance is copied because it ends with the call to grow. The family stays a
        // reference, since Place tells families apart by address. A clearance of 0 skips nothing.
        return [&author, &plant, &plan, clearance](const Vec3& at, float chance) {
            if (std::abs(at.x - plan.EntranceX()) >= clearance)
                author.Place(plant, at, 360 * chance, Vec3(0.8f + 0.35f * chance));
        };
    };
    ParkCars(author, catalog, plan, plot);

    const Vec2 low(plot.min.x + 4.5f, plot.min.z + k_Street + 6.5f);
    const Vec2 high(plot.max.x - 4.5f, plot.max.z - 4.5f);
    Row({low.x, high.y}, high, 9, grow(catalog.linden, 0));
    // The side rows stop 8 m short of the corners, where the back and front rows have their ends.
    for (const float x : {low.x, high.x})
        Row({x, low.y + 8}, {x, high.y - 8}, 8, grow(catalog.linden, 0));
    Row(low, {high.x, low.y}, 11, grow(catalog.birch, k_HalfForecourt + 3));
    const float hedge = -BlockPlan::k_Facade - k_Apron - 1;
    Row({-1, hedge}, {plan.Length() + 1, hedge}, 1.7f, grow(catalog.shrub, k_HalfForecourt + 1));

    for (const float side : {-1.0f, 1.0f}) {
        const float x = plan.EntranceX() + side * (k_HalfForecourt - 0.7f);
        author.Place(catalog.bench, {x, k_PavingLevel, low.y + 1}, 90);
        for (const float z : {low.y - 2, low.y + 4})
            author.Place(catalog.lampPost, {x, k_PavingLevel, z});
    }
    for (float x = plot.min.x + 3; x < plot.max.x; x += 15)
        author.Place(catalog.lampPost, {x, k_PavingLevel, plot.min.z + k_Street + 0.6f});
}

} // namespace Quarn::Sample
