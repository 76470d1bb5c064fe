#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"
#include "streaming/runtime/MemoryMessages.h"

namespace Quarn {

class SettingsReader;

struct SpatialFilterCullingSettings {
    /// Nothing this near the camera is culled, so that it is there when the user turns around.
    bool useDistanceCullingAvoidance = true;
    float avoidCullingWithinDistance = 5;
    /// While shadows are on, an object stays if its shadow could be seen.
    bool useShadowCullingAvoidance = true;
    ExposedReference directionalLight;
    /// Moves the sides of the view outwards.
    float cameraFrustumNormalOffset = 0;

    bool useSizeCulling = true;
    /// A box is culled when it covers less than 10 to the minus this of the view.
    float minimumScreenAreaRatioMesh = 4;

    bool useDepthCulling = true;
    /// How far behind the depth map a box must lie, as a share of the depth range.
    float depthOffset = 0.001f;
    /// The side of the depth map; it is rounded down to a power of two.
    int depthResolution = 256;

    void Read(const SettingsReader& reader);
};

/// Red, green and blue at the two ends of a scale.
struct DebugGradient {
    Vec3 from{0, 0.4f, 1};
    Vec3 to{1, 0.2f, 0};
};

/// Changes take effect in the next frame, except the references and the node sizes, which are read as a project opens.
struct SpatialFilterSettings {
    /// Off, every asset passes straight through.
    bool isActive = true;
    int maxPerNode = 16;
    int minPerNode = 6;
    /// What places the model in the scene.
    ExposedReference modelRoot;

    /// A frame may load, and unload, this many objects divided by its length in seconds.
    float streamFactor = 1;
    /// No more are asked for while this many are on their way; 0 for no limit. A long queue would go on loading for
    /// a place that the camera has left, or into memory that has run out.
    int loadsInFlightMax = 0;
    /// Whether spare budget loads what cannot be seen.
    bool loadHiddenObjects = true;

    float priorityWeightAngle = 10;
    float priorityWeightDistance = 10;
    float priorityWeightSize = 10;

    int visibleObjectsMax = 10000;
    /// Starts with few objects, and follows the memory level from there.
    bool useDynamicNbVisibleObjectsMobile = true;
    /// Without the above: starts with the maximum, and follows the memory level once that has been `Medium` or worse.
    bool useDynamicNbVisibleObjectsUnderPressure = false;

    /// Off, everything within the camera's far distance counts as visible.
    bool useCulling = true;
    SpatialFilterCullingSettings cullingSettings;

    /// The most results of a pick along a ray or a path.
    int selectedObjectsMax = 10;

    /// Development aids: the tree's nodes coloured by depth, and the objects by priority.
    bool drawNodes = false;
    DebugGradient drawNodesGradient;
    bool drawObjects = false;
    DebugGradient drawObjectsGradient;
    int drawMaxDepth = 20;

    /// Raised as a project opens, and at each change while it is open.
    Event<MemoryLevel> memoryLevelChanged;

    void Read(const SettingsReader& reader);
};

} // namespace Quarn
