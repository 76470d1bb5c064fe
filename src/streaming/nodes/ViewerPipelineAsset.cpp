/*
 * Turns the pipeline description that ships with the program into a graph of nodes. The registry
 * pairs the name of each node type with the function that makes it, and PipelineAsset::Load gets
 * it along with the text of the asset. A node type therefore has to be listed here before the
 * asset can use it.
 */
#include "streaming/nodes/ViewerPipelineAsset.h"

#include "platform/Files.h"
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/boxes/BoundingBoxFilterNode.h"
#include "streaming/nodes/converters/ConverterNodes.h"
#include "streaming/nodes/converters/InstanceConverterNode.h"
#include "streaming/nodes/indicator/CounterNode.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/nodes/lights/LightFilterNode.h"
#include "streaming/nodes/limiter/StreamInstanceLimiterNode.h"
#include "streaming/nodes/metadata/MetadataFilterNode.h"
#include "streaming/nodes/providers/DataProviderNode.h"
#include "streaming/nodes/providers/SyncObjectInstanceProviderNode.h"
#include "streaming/nodes/replacers/MaterialReplacerNode.h"
#include "streaming/nodes/replacers/ObjectReplacerNode.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "streaming/nodes/streamer/ProjectStreamerNode.h"
#include "streaming/nodes/tracker/ObjectTrackerNode.h"

namespace Quarn {

// An entry holds MakeNode for its type without calling it, so building the registry makes no node.
// The names are plain strings that the compiler does not compare with the classes: when a class is
// renamed, its string and the asset have to change together. Entries are in alphabetical order,
// which makes a missing one easy to spot.
NodeRegistry ViewerNodeRegistry() {
    return {
        {"BoundingBoxControllerNode", MakeNode<BoundingBoxControllerNode>},
        {"BoundingBoxFilterNode", MakeNode<BoundingBoxFilterNode>},
        {"DataProviderNode", MakeNode<DataProviderNode>},
        {"ForwardMaterialConverterNode", MakeNode<ForwardMaterialConverterNode>},
        {"GenericMaterialConverterNode", MakeNode<GenericMaterialConverterNode>},
        {"InstanceConverterNode", MakeNode<InstanceConverterNode>},
        {"LightFilterNode", MakeNode<LightFilterNode>},
        {"MaterialConverterNode", MakeNode<MaterialConverterNode>},
        {"MaterialReplacerNode", MakeNode<MaterialReplacerNode>},
        {"MeshConverterNode", MakeNode<MeshConverterNode>},
        {"MetadataFilterNode", MakeNode<MetadataFilterNode>},
        {"ObjectReplacerNode", MakeNode<ObjectReplacerNode>},
        {"ObjectTrackerNode", MakeNode<ObjectTrackerNode>},
        {"ProjectStreamerNode", MakeNode<ProjectStreamerNode>},
        {"SceneObjectCounterNode", MakeNode<SceneObjectCounterNode>},
        {"SpatialFilterNode", MakeNode<SpatialFilterNode>},
        {"StreamAssetCounterNode", MakeNode<StreamAssetCounterNode>},
        {"StreamIndicatorNode", MakeNode<StreamIndicatorNode>},
        {"StreamInstanceCounterNode", MakeNode<StreamInstanceCounterNode>},
        {"StreamInstanceLimiterNode", MakeNode<StreamInstanceLimiterNode>},
        {"SyncObjectInstanceProviderNode", MakeNode<SyncObjectInstanceProviderNode>},
        {"TextureConverterNode", MakeNode<TextureConverterNode>},
    };
}

// Nothing is cached: the asset is read and the registry built on each call, so callers do not
// share a graph.
std::shared_ptr<PipelineAsset> LoadViewerPipelineAsset() {
    return PipelineAsset::Load(ReadAsset("pipeline/viewer.json"), ViewerNodeRegistry());
}

} // namespace Quarn
