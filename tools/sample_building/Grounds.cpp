#include "sample_building/Grounds.h"

namespace Quarn::Sample {
namespace {

constexpr float k_SideMargin = 11;
constexpr float k_FrontMargin = 17;
constexpr float k_BackMargin = 10;
/// The lawn lies a kerb below the paving, and that just below the ground floor.
constexpr float k_PavingLevel = -0.02f;
constexpr float k_LawnLevel = -0.08f;
constexpr float k_SoilDepth = 0.7f;
constexpr float k_Apron = 2.5f;
constexpr float k_Footway = 3;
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
    const float footway = plot.min.z + k_Footway;
    pave("Apron", {-k_Apron, -apron}, {plan.Length() + k_Apron, apron});
    pave("Forecourt", {plan.EntranceX() - k_HalfForecourt, footway}, {plan.EntranceX() + k_HalfForecourt, -apron});
    pave("Footway", {plot.min.x, plot.min.z}, {plot.max.x, footway});
}

/// Calls back at even intervals from one point to another, both included.
template <class Plant>
void Row(const Vec2& from, const Vec2& to, float spacing, Plant plant) {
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
        return [&author, &plant, &plan, clearance](const Vec3& at, float chance) {
            if (std::abs(at.x - plan.EntranceX()) >= clearance)
                author.Place(plant, at, 360 * chance, Vec3(0.8f + 0.35f * chance));
        };
    };
    const Vec2 low(plot.min.x + 4.5f, plot.min.z + 6.5f);
    const Vec2 high(plot.max.x - 4.5f, plot.max.z - 4.5f);
    Row({low.x, high.y}, high, 9, grow(catalog.linden, 0));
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
}

} // namespace Quarn::Sample
