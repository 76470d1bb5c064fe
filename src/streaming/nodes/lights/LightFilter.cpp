#include "streaming/nodes/lights/LightFilter.h"

#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

void LightFilter::OnStreamEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event) {
    if (!built.data || event == StreamEvent::Changed)
        return;

    for (Light* light : built.data->FindAllInChildren<Light>(Inactive::Include)) {
        if (event == StreamEvent::Added) {
            light->SetEnabled(m_Settings.enableLights);
            m_Lights[light] = light;
        } else {
            m_Lights.erase(light);
        }
    }
}

void LightFilter::RefreshLights() {
    std::erase_if(m_Lights, [](const auto& entry) { return !entry.second; });
    for (const auto& [address, light] : m_Lights)
        light->SetEnabled(m_Settings.enableLights);
}

} // namespace Quarn
