#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputExtensions.h"

#include <deque>
#include <string_view>

namespace Quarn {

/// The named actions, grouped in maps. Actions answer an input in the order of the asset, whose form
/// docs/input.md describes.
class InputActionAsset {
public:
    explicit InputActionAsset(InputDevices& devices);

    /// Adds the maps of a JSON asset. A binding may name a composite or an interaction that is registered later.
    /// @throws std::runtime_error naming the action at fault
    void Load(std::string_view json);

    /// The action "Map/Name", or the first one called "Name".
    /// @throws std::out_of_range when there is none
    InputAction& Find(std::string_view name);

    /// Enables or disables every action of a map; each can be switched by itself afterwards.
    /// @throws std::out_of_range when there is no such map
    void SetMapEnabled(std::string_view map, bool enabled);

    void RegisterComposite(const std::string& name, CompositeFactory factory);
    void RegisterInteraction(const std::string& name, InteractionFactory factory);

private:
    friend class Input;

    struct Entry {
        Entry(std::string mapName, std::string name) : map(std::move(mapName)), action(std::move(name)) {}

        std::string map;
        InputAction action;
    };

    void ProcessChanges(double time);
    void ProcessTimers(double time);
    void Resolve();

    InputDevices& m_Devices;
    InputExtensions m_Extensions = InputExtensions::Standard();
    std::deque<Entry> m_Entries;
    std::vector<InputBinding*> m_Bindings;
};

} // namespace Quarn
