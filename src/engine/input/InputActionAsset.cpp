/*
 * Builds the actions and their bindings from JSON and drives them. `Load` makes an entry for each
 * action and a binding for each of its descriptions, then `Resolve` gives the bindings their
 * composites and interactions from the registered factories. Registering another factory resolves
 * again, so it may come before or after loading. `ProcessChanges` and `ProcessTimers` pass the
 * time to the bindings in the order they were loaded.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/InputBinding.h"
#include "engine/input/InputDevices.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Quarn {

namespace {

// The order of a composite's parts matters to interactions that ask for the first control.
using Json = nlohmann::ordered_json;

// Throws for an unknown path, so a misspelt control stops `Load` instead of leaving a binding that
// never acts.
const InputControl& FindControl(InputDevices& devices, const Json& path) {
    const InputControl* control = devices.Find(path.get<std::string>());
    if (!control)
        throw std::runtime_error(fmt::format("there is no control {}", path.dump()));
    return *control;
}

BindingDescription ReadBinding(const Json& action, const Json& binding, InputDevices& devices) {
    BindingDescription description;
    // The binding's own setting wins over its action's, and the default comes last: an action
    // scale of 2 holds for each binding that gives none.
    description.interaction = binding.value("interaction", action.value("interaction", "Value"));
    description.scale = binding.value("scale", action.value("scale", 1.0f));
    if (binding.contains("parameters"))
        binding["parameters"].get_to(description.parameters.values);

    if (!binding.contains("composite")) {
        description.controls = {&FindControl(devices, binding.at("control"))};
        return description;
    }
    binding["composite"].get_to(description.composite);
    for (const auto& [part, paths] : binding.at("parts").items()) {
        // A lone path iterates as a list of one.
        for (const Json& path : paths) {
            // `controls` keeps the order and tells when to run the interaction, while `parts` lets
            // the composite look up the same controls by name.
            description.controls.push_back(&FindControl(devices, path));
            description.parts.Add(part, *description.controls.back());
        }
    }
    return description;
}

} // namespace

InputActionAsset::InputActionAsset(InputDevices& devices) : m_Devices(devices) {}

void InputActionAsset::Load(std::string_view json) {
    // Follows the loops so that the error can name the spot, first the map and then "Map/Name".
    std::string place = "the top";
    try {
        const Json maps = Json::parse(json);
        for (const auto& [mapName, map] : maps.items()) {
            place = mapName;
            for (const auto& [name, description] : map.at("actions").items()) {
                place = fmt::format("{}/{}", mapName, name);
                // Bindings keep a reference to their action, which a deque leaves valid as it
                // grows at the end.
                InputAction& action = m_Entries.emplace_back(mapName, name).action;
                action.SetEnabled(map.value("enabled", false));
                for (const Json& binding : description.at("bindings")) {
                    action.m_Bindings.push_back(std::make_unique<InputBinding>(
                        action, m_Devices, ReadBinding(description, binding, m_Devices)));
                    // The action owns the binding; this flat list only fixes the order in which
                    // bindings run.
                    m_Bindings.push_back(action.m_Bindings.back().get());
                }
            }
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("The action asset is malformed at {}: {}", place, error.what()));
    }
    Resolve();
}

InputAction& InputActionAsset::Find(std::string_view name) {
    const auto slash = name.find('/');
    const bool namesMap = slash != std::string_view::npos;
    for (auto& [map, action] : m_Entries) {
        // "Menu/Back" must match both map and name, while "Back" takes the first match in any map.
        if (namesMap ? map == name.substr(0, slash) && action.Name() == name.substr(slash + 1) : action.Name() == name)
            return action;
    }
    throw std::out_of_range(fmt::format("There is no input action \"{}\"", name));
}

void InputActionAsset::SetMapEnabled(std::string_view map, bool enabled) {
    bool found = false;
    for (Entry& entry : m_Entries) {
        if (entry.map == map) {
            found = true;
            entry.action.SetEnabled(enabled);
        }
    }
    if (!found)
        throw std::out_of_range(fmt::format("There is no action map \"{}\"", map));
}

void InputActionAsset::RegisterComposite(const std::string& name, CompositeFactory factory) {
    // A name registered again replaces the factory, but bindings that already have their
    // interaction keep it.
    m_Extensions.composites[name] = std::move(factory);
    Resolve();
}

void InputActionAsset::RegisterInteraction(const std::string& name, InteractionFactory factory) {
    m_Extensions.interactions[name] = std::move(factory);
    Resolve();
}

void InputActionAsset::ProcessChanges(double time) {
    for (InputBinding* binding : m_Bindings)
        binding->ProcessChanges(time);
}

void InputActionAsset::ProcessTimers(double time) {
    for (InputBinding* binding : m_Bindings)
        binding->ProcessTimer(time);
}

void InputActionAsset::Resolve() {
    for (InputBinding* binding : m_Bindings)
        binding->Resolve(m_Extensions);
}

} // namespace Quarn
