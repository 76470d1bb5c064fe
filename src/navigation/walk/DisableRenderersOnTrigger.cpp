/*
 * Keeps a list of the tagged colliders inside the trigger and switches the renderers by it: off
 * whenever one enters, on when an exit leaves the list empty. The renderers start as an empty
 * list, filled from outside or by AssignChildRenderers.
 */
#include "navigation/walk/DisableRenderersOnTrigger.h"

#include "core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/render/Drawable.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Quarn {

DisableRenderersOnTrigger::DisableRenderersOnTrigger(std::string tag) : triggerTag(std::move(tag)) {
    Collider* trigger = Owner().Find<Collider>();
    if (!trigger)
        throw MissingObjectError("Renderers hide on a trigger, and the object has no collider");
    trigger->isTrigger = true;
    m_Subscriptions += trigger->triggerEntered.Subscribe([this](Collider& other) { OnEntered(other); });
    m_Subscriptions += trigger->triggerExited.Subscribe([this](Collider& other) { OnExited(other); });
}

void DisableRenderersOnTrigger::AssignChildRenderers() {
    renderers.clear();
    // Starts at the children, so drawables on the object itself are not taken.
    for (SceneObject& child : Owner().Children()) {
        for (Drawable* drawable : child.FindAllInChildren<Drawable>(Inactive::Include))
            renderers.emplace_back(drawable);
    }
}

void DisableRenderersOnTrigger::OnEntered(Collider& other) {
    if (other.Owner().Tag() != triggerTag)
        return;
    // Removing the collider before adding it keeps it in the list once, even if it enters twice.
    std::erase_if(m_Inside, [&](const Handle<Collider>& inside) { return !inside || inside.Get() == &other; });
    m_Inside.emplace_back(&other);
    Show(false);
}

void DisableRenderersOnTrigger::OnExited(Collider& other) {
    // Those destroyed inside count as gone.
    std::erase_if(m_Inside, [&](const Handle<Collider>& inside) { return !inside || inside.Get() == &other; });
    // With two tagged colliders inside, the first to leave changes nothing and the second brings
    // the renderers back.
    if (m_Inside.empty())
        Show(true);
}

void DisableRenderersOnTrigger::Show(bool shown) {
    for (const Handle<Drawable>& renderer : renderers) {
        if (renderer)
            renderer->SetEnabled(shown);
    }
}

} // namespace Quarn
