/*
 * Links the scene dialog's controls to the scene options in the store. User changes go out as a
 * full copy of the stored record with one part altered, under the action for that part.
 * Announcements come back through OnStateChanged, which compares them with the last record shown
 * and, for all but the temperature, sets only the controls whose part differs.
 */
#include "navigation/options/SceneOptionsUIController.h"

#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/DropDown.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/properties/NumericInputField.h"

namespace Quarn {
namespace {

// Gives the position in the sky dropdown, whose third entry, 2, is Custom.
int SkyboxIndex(SkyboxType type) {
    switch (type) {
    case SkyboxType::Light:
        return 0;
    case SkyboxType::Dark:
        return 1;
    case SkyboxType::Custom:
        break;
    }
    return 2;
}

} // namespace

SceneOptionsUIController::SceneOptionsUIController(Controls controls) : m_Controls(std::move(controls)) {
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });

    // Reads the store afresh for each event, so two changes in a row do not undo each other
    // through an outdated copy.
    const auto send = [](ActionTypes action, auto change) {
        SceneOptionData options = Stored();
        change(options);
        Dispatcher::Dispatch(action, options);
    };
    // The member pointer lets one helper serve the three switches. It captures by reference and so
    // may run only inside the constructor; the handler it subscribes outlives that, and therefore
    // copies send, action and field.
    const auto toggle = [&](Handle<SlideToggle>& control, ActionTypes action, bool SceneOptionData::*field) {
        if (SlideToggle* toggle = control.Get())
            m_Subscriptions += toggle->onValueChanged.Subscribe([send, action, field](bool on) {
                send(action, [field, on](SceneOptionData& options) { options.*field = on; });
            });
    };
    toggle(m_Controls.textureToggle, ActionTypes::SetViewOption, &SceneOptionData::enableTexture);
    toggle(m_Controls.lightDataToggle, ActionTypes::SetViewOption, &SceneOptionData::enableLightData);
    toggle(m_Controls.simulationToggle, ActionTypes::SetClimateOption, &SceneOptionData::enableClimateSimulation);
    if (DropDown* sky = m_Controls.skyboxDropdown.Get())
        m_Subscriptions += sky->valueChanged.Subscribe([send](int index) {
            send(ActionTypes::SetSkybox, [index](SceneOptionData& options) {
                if (index == 0 || index == 1) {
                    // The cast needs Light to be 0 and Dark to be 1, the same numbers that
                    // SkyboxIndex returns on the way back.
                    options.skyboxData.skyboxType = static_cast<SkyboxType>(index);
                } else {
                    options.skyboxData.skyboxType = SkyboxType::Custom;
                    // Choosing Custom replaces whatever custom colour was stored with this fixed
                    // one.
                    options.skyboxData.customColor = Color{0, 1, 0, 1};
                }
            });
        });
    if (DropDown* weather = m_Controls.weatherDropdown.Get())
        m_Subscriptions += weather->valueChanged.Subscribe([send](int index) {
            send(ActionTypes::SetClimateOption, [index](SceneOptionData& options) {
                // Another index leaves the weather as stored, though the record is still sent.
                if (index == 0 || index == 1)
                    options.weatherType = static_cast<WeatherType>(index);
            });
        });
    if (MinMaxPropertyControl* temperature = m_Controls.temperatureControl.Get())
        m_Subscriptions += temperature->onFloatValueChanged.Subscribe([send](float value) {
            send(ActionTypes::SetClimateOption, [value](SceneOptionData& options) { options.temperature = value; });
        });
}

SceneOptionData SceneOptionsUIController::Stored() {
    return UIStateManager::current().stateData().sceneOptionData;
}

void SceneOptionsUIController::OnStateChanged(const UIStateData& state) {
    const SceneOptionData& options = state.sceneOptionData;
    // Nothing has been shown before the first announcement, so the empty optional differs from any
    // record.
    if (m_CurrentSceneOptionData == options)
        return;
    // Null on the first announcement, which makes each test below succeed. Later it points into
    // m_CurrentSceneOptionData itself, not to a copy.
    const SceneOptionData* cached = m_CurrentSceneOptionData ? &*m_CurrentSceneOptionData : nullptr;
    const auto setToggle = [cached, &options](Handle<SlideToggle>& control, bool SceneOptionData::*field) {
        if (SlideToggle* toggle = control.Get(); toggle && (!cached || cached->*field != options.*field))
            toggle->SetOn(options.*field);
    };
    setToggle(m_Controls.textureToggle, &SceneOptionData::enableTexture);
    setToggle(m_Controls.lightDataToggle, &SceneOptionData::enableLightData);
    setToggle(m_Controls.simulationToggle, &SceneOptionData::enableClimateSimulation);
    if (DropDown* sky = m_Controls.skyboxDropdown.Get(); sky && (!cached || cached->skyboxData != options.skyboxData))
        sky->SetValueSilently(SkyboxIndex(options.skyboxData.skyboxType));
    // Sunny is the second entry and anything else shows as the first, which has to agree with the
    // cast in the constructor.
    if (DropDown* weather = m_Controls.weatherDropdown.Get();
        weather && (!cached || cached->weatherType != options.weatherType))
        weather->SetValueSilently(options.weatherType == WeatherType::Sunny ? 1 : 0);
    // Has no test of its own, so it is set again when any scene option changes.
    if (MinMaxPropertyControl* temperature = m_Controls.temperatureControl.Get())
        temperature->SetValue(options.temperature);
    // Must stay last: cached points at this record, and assigning earlier would make old and new
    // look equal, leaving the controls unchanged.
    m_CurrentSceneOptionData = options;
}

} // namespace Quarn
