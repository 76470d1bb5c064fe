#include "sample_building/SampleBuilding.h"

#include "sample_building/Grounds.h"

namespace Quarn {
namespace {

using Sample::BlockPlan;

/// Of one bay on one storey, both sides, with its share of the roof and the grounds.
constexpr double k_InstancesPerBay = 72;
constexpr double k_MostBaysPerBlock = 170;
/// A block has about this many bays for each storey of its height.
constexpr double k_Slenderness = 1.5;
constexpr float k_EyeHeight = 1.6f;

BlockPlan PlanFor(double bayCount) {
    const int storeys = std::max(2, RoundToInt(std::sqrt(bayCount / k_Slenderness)));
    // A quarter of the top storey is terrace.
    return {.bays = std::max(2, RoundToInt(bayCount / (storeys - 0.25))), .storeys = storeys};
}

} // namespace

SampleBuildingFacts WriteSampleBuilding(const std::filesystem::path& folder, const SampleBuildingOptions& options) {
    const double bayCount = options.instances / k_InstancesPerBay;
    const int blocks = std::max(1, ToInt(std::ceil(bayCount / k_MostBaysPerBlock)));
    const int columns = std::max(1, RoundToInt(std::sqrt(blocks * 0.7)));
    const BlockPlan plan = PlanFor(bayCount / blocks);
    const Vec3 plot = PlotOf(plan).Size();

    ProjectWriter writer(folder, options.projectId, options.name);
    writer.SetOrganization({options.organization, options.organization});
    const Sample::Catalog catalog(BlockPlan::k_ClearHeight);
    Sample::ModelAuthor author(writer);
    for (int block = 0; block < blocks; ++block) {
        author.SetBuilding("Block " + std::to_string(block + 1), Vec3(block % columns, 0, block / columns) * plot);
        BuildGrounds(author, catalog, plan);
        BuildOfficeBlock(author, catalog, plan);
    }
    writer.Publish(options.published);

    SampleBuildingFacts facts = author.Facts();
    facts.corridorEye = {1, BlockPlan::k_Storey + k_EyeHeight, 0};
    facts.wayUpstairs = plan.WayUpstairs();
    return facts;
}

} // namespace Quarn
