#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Quarn {

class Collider;
class Drawable;

/// Hides some renderers while anything tagged is inside the trigger on its object, such as a ceiling above a walker
/// in a stairwell, and shows them again once the last one has left.
class DisableRenderersOnTrigger final : public Component {
public:
    /// Throws `MissingObjectError` unless the object has a collider; it becomes a trigger.
    explicit DisableRenderersOnTrigger(std::string triggerTag);

    std::string triggerTag;
    std::vector<Handle<Drawable>> renderers;

    /// The renderers of the object's descendants, active or not.
    void AssignChildRenderers();
    int Inside() const { return static_cast<int>(m_Inside.size()); }

private:
    void OnEntered(Collider& other);
    void OnExited(Collider& other);
    void Show(bool shown);

    std::vector<Handle<Collider>> m_Inside;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
