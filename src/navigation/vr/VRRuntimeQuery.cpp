/*
 * Reads the XR runtime's facts, starting and stopping the runtime around that if it was not
 * running.
 */
#include "navigation/vr/VRRuntimeQuery.h"

#include "engine/xr/XRSystem.h"

namespace Quarn {

std::optional<XRRuntimeInfo> QueryXRRuntime(XRSystem& system) {
    const bool wasInitialized = system.IsInitialized();
    if (!wasInitialized && !system.Initialize("Morvane Viewer"))
        return std::nullopt;
    // A copy, because Deinitialize may run before the answer is built.
    const XRRuntimeFacts facts = *system.Facts();
    if (!wasInitialized)
        system.Deinitialize();
    return XRRuntimeInfo{facts.runtimeName, facts.apiVersion, facts.pluginVersion, facts.runtimeVersion,
                         facts.enabledExtensions};
}

} // namespace Quarn
