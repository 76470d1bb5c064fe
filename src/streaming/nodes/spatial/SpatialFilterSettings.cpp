/*
 * Copies named values from a SettingsReader into the settings structures, with a nested group for
 * culling and for each gradient. Values are stored as read, and memoryLevelChanged, an event, is
 * not among them.
 */
#include "streaming/nodes/spatial/SpatialFilterSettings.h"

#include "streaming/pipeline/SettingsReader.h"

namespace Quarn {
namespace {

// Both gradients use the same two names, so the caller passes the reader of the gradient's own
// group.
void ReadGradient(const SettingsReader& reader, DebugGradient& gradient) {
    reader.Read("from", gradient.from);
    reader.Read("to", gradient.to);
}

} // namespace

void SpatialFilterCullingSettings::Read(const SettingsReader& reader) {
    reader.Read("useDistanceCullingAvoidance", useDistanceCullingAvoidance);
    reader.Read("avoidCullingWithinDistance", avoidCullingWithinDistance);
    reader.Read("useShadowCullingAvoidance", useShadowCullingAvoidance);
    // SpatialFilterCulling resolves this once, in its constructor, so reading another reference
    // later does not change the light in use.
    reader.Read("directionalLight", directionalLight);
    reader.Read("cameraFrustumNormalOffset", cameraFrustumNormalOffset);
    reader.Read("useSizeCulling", useSizeCulling);
    // An exponent: 4 gives 0.0001 of the view and 2 gives 0.01, so a greater number culls less.
    reader.Read("minimumScreenAreaRatioMesh", minimumScreenAreaRatioMesh);
    reader.Read("useDepthCulling", useDepthCulling);
    reader.Read("depthOffset", depthOffset);
    // Adjusted where it is used: 300 becomes 256, and 0 becomes 1.
    reader.Read("depthResolution", depthResolution);
}

void SpatialFilterSettings::Read(const SettingsReader& reader) {
    reader.Read("isActive", isActive);
    reader.Read("maxPerNode", maxPerNode);
    reader.Read("minPerNode", minPerNode);
    reader.Read("modelRoot", modelRoot);
    reader.Read("streamFactor", streamFactor);
    reader.Read("loadsInFlightMax", loadsInFlightMax);
    reader.Read("loadHiddenObjects", loadHiddenObjects);
    reader.Read("priorityWeightAngle", priorityWeightAngle);
    reader.Read("priorityWeightDistance", priorityWeightDistance);
    reader.Read("priorityWeightSize", priorityWeightSize);
    reader.Read("visibleObjectsMax", visibleObjectsMax);
    reader.Read("useDynamicNbVisibleObjectsMobile", useDynamicNbVisibleObjectsMobile);
    reader.Read("useDynamicNbVisibleObjectsUnderPressure", useDynamicNbVisibleObjectsUnderPressure);
    reader.Read("useCulling", useCulling);
    // Read whether or not useCulling is set, so culling can be switched on later with these
    // values.
    cullingSettings.Read(reader.Group("cullingSettings"));
    reader.Read("selectedObjectsMax", selectedObjectsMax);
    reader.Read("drawNodes", drawNodes);
    ReadGradient(reader.Group("drawNodesGradient"), drawNodesGradient);
    reader.Read("drawObjects", drawObjects);
    ReadGradient(reader.Group("drawObjectsGradient"), drawObjectsGradient);
    reader.Read("drawMaxDepth", drawMaxDepth);
}

} // namespace Quarn
