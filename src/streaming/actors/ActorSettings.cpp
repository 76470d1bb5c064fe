/*
 * Gives the application a view of a few settings inside a graph's nodes. Each ReadFrom copies them
 * out of one kind of node, and each Write changes a single one by name through the shared helper
 * Assign. A graph without that node yields no settings and ignores writes, even those with an
 * unknown name.
 */
#include "streaming/actors/ActorSettings.h"

#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/lights/LightFilterNode.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "streaming/pipeline/PipelineAsset.h"

namespace Quarn {
namespace {

// Points straight into a node's settings; the pointer's type also says which kind of value the
// setting takes.
struct Field {
    std::string_view name;
    std::variant<bool*, float*> target;
};

// Matches the exact name and then the type. Comparing indexes works only while ActorSettingValue
// lists bool and float in the same order as the target does. "UseCulling" with 0.5f finds index 0
// but is given index 1, so it throws and changes nothing.
void Assign(std::initializer_list<Field> fields, std::string_view name, ActorSettingValue value) {
    const Field* field = std::ranges::find(fields, name, &Field::name);
    if (field == fields.end() || field->target.index() != value.index())
        throw std::invalid_argument("There is no setting " + std::string(name) + " that takes such a value.");
    std::visit([field]<class T>(T given) { *std::get<T*>(field->target) = given; }, value);
}

} // namespace

std::optional<SpatialActorSettings> SpatialActorSettings::ReadFrom(const PipelineAsset& graph) {
    const auto* node = graph.TryGetNode<SpatialFilterNode>();
    if (!node)
        return std::nullopt;
    const SpatialFilterSettings& settings = node->settings;
    // Filled by position, so the order must follow the struct's members; two swapped values of one
    // type would still compile.
    return SpatialActorSettings{settings.priorityWeightAngle, settings.priorityWeightDistance,
                                settings.priorityWeightSize, settings.useCulling,
                                settings.cullingSettings.useDepthCulling};
}

void SpatialActorSettings::Write(const PipelineAsset& graph, std::string_view fieldName, ActorSettingValue value) {
    if (auto* node = graph.TryGetNode<SpatialFilterNode>()) {
        Assign({{"PriorityWeightAngle", &node->settings.priorityWeightAngle},
                {"PriorityWeightDistance", &node->settings.priorityWeightDistance},
                {"PriorityWeightSize", &node->settings.priorityWeightSize},
                {"UseCulling", &node->settings.useCulling},
                {"UseDepthCulling", &node->settings.cullingSettings.useDepthCulling}},
               fieldName, value);
    }
}

std::optional<LightActorSettings> LightActorSettings::ReadFrom(const PipelineAsset& graph) {
    const auto* node = graph.TryGetNode<LightFilterNode>();
    return node ? std::optional(LightActorSettings{node->settings.enableLights}) : std::nullopt;
}

void LightActorSettings::Write(const PipelineAsset& graph, std::string_view fieldName, ActorSettingValue value) {
    if (auto* node = graph.TryGetNode<LightFilterNode>()) {
        Assign({{"EnableLights", &node->settings.enableLights}}, fieldName, value);
        // The new value is stored before the processor applies it. Without a processor it is just
        // kept in the node, and a rejected value throws before reaching this point.
        if (node->processor)
            node->processor->RefreshLights();
    }
}

std::optional<BoundingBoxActorSettings> BoundingBoxActorSettings::ReadFrom(const PipelineAsset& graph) {
    const auto* node = graph.TryGetNode<BoundingBoxControllerNode>();
    if (!node)
        return std::nullopt;
    const BoundingBoxSettings& settings = node->settings;
    return BoundingBoxActorSettings{settings.displayOnlyBoundingBoxes, settings.useDebugMaterials,
                                    settings.useStaticBatching};
}

void BoundingBoxActorSettings::Write(const PipelineAsset& graph, std::string_view fieldName, ActorSettingValue value) {
    if (auto* node = graph.TryGetNode<BoundingBoxControllerNode>()) {
        // Only the node's settings change here; unlike with the lights, no processor is called.
        Assign({{"DisplayOnlyBoundingBoxes", &node->settings.displayOnlyBoundingBoxes},
                {"UseDebugMaterials", &node->settings.useDebugMaterials},
                {"UseStaticBatching", &node->settings.useStaticBatching}},
               fieldName, value);
    }
}

} // namespace Quarn
