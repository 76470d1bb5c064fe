#pragma once

#include "streaming/pipeline/PipelineAsset.h"

#include <memory>

namespace Quarn {

/// The scene objects that the viewer's pipeline asset refers to, by their exposed names.
namespace ViewerPipelineReferences {

/// Places the model in the scene; boxes are given in its coordinates.
inline constexpr const char* k_ModelRoot = "modelRoot";
/// A child of the model root that holds the streamed objects and nothing else.
inline constexpr const char* k_ObjectRoot = "objectRoot";
inline constexpr const char* k_BoundingBoxRoot = "boundingBoxRoot";
inline constexpr const char* k_DirectionalLight = "directionalLight";

} // namespace ViewerPipelineReferences

/// Every node type of the program, under its class name.
NodeRegistry ViewerNodeRegistry();

/// A new copy of the graph that the viewer ships with.
std::shared_ptr<PipelineAsset> LoadViewerPipelineAsset();

} // namespace Quarn
