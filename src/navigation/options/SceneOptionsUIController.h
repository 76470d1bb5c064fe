#pragma once

#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class DropDown;
class MinMaxPropertyControl;
class SlideToggle;

/// The scene options dialog: textures, the model's lights, the sky box and the climate simulation. Each control sends
/// the stored record with its own part changed; the controls follow the stored record.
class SceneOptionsUIController final : public Component {
public:
    struct Controls {
        Handle<SlideToggle> textureToggle;
        Handle<SlideToggle> lightDataToggle;
        Handle<DropDown> skyboxDropdown;
        Handle<SlideToggle> simulationToggle;
        Handle<DropDown> weatherDropdown;
        Handle<MinMaxPropertyControl> temperatureControl;
    };

    explicit SceneOptionsUIController(Controls controls);

private:
    void OnStateChanged(const UIStateData& state);
    static SceneOptionData Stored();

    Controls m_Controls;
    std::optional<SceneOptionData> m_CurrentSceneOptionData;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
