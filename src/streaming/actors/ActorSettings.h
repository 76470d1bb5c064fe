#pragma once

#include <optional>
#include <string_view>
#include <variant>

// The settings that the bridge offers, as copies. Each kind reads itself from a graph and writes one field back by the
// name that it has here; a name or a type of value that it does not have is `std::invalid_argument`.

namespace Quarn {

class PipelineAsset;

using ActorSettingValue = std::variant<bool, float>;

struct SpatialActorSettings {
    float PriorityWeightAngle = 0;
    float PriorityWeightDistance = 0;
    float PriorityWeightSize = 0;
    bool UseCulling = false;
    bool UseDepthCulling = false;

    static std::optional<SpatialActorSettings> ReadFrom(const PipelineAsset& graph);
    static void Write(const PipelineAsset& graph, std::string_view fieldName, ActorSettingValue value);
};

struct LightActorSettings {
    bool EnableLights = false;

    static std::optional<LightActorSettings> ReadFrom(const PipelineAsset& graph);
    static void Write(const PipelineAsset& graph, std::string_view fieldName, ActorSettingValue value);
};

struct BoundingBoxActorSettings {
    bool DisplayOnlyBoundingBoxes = false;
    bool UseDebugMaterials = false;
    bool UseStaticBatching = false;

    static std::optional<BoundingBoxActorSettings> ReadFrom(const PipelineAsset& graph);
    static void Write(const PipelineAsset& graph, std::string_view fieldName, ActorSettingValue value);
};

} // namespace Quarn
