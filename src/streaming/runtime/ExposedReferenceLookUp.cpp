/*
 * Keeps scene objects by name and resolves an `ExposedReference` against the look-up it is given.
 */
#include "streaming/runtime/ExposedReferenceLookUp.h"

#include "engine/scene/SceneObject.h"

namespace Quarn {

// A name that is already set gets the new object in place of the old.
void ExposedReferenceLookUp::SetReferenceValue(std::string name, Handle<SceneObject> object) {
    m_Objects.insert_or_assign(std::move(name), std::move(object));
}

std::optional<Handle<SceneObject>> ExposedReferenceLookUp::GetReferenceValue(std::string_view name) const {
    // The map's transparent comparator allows a search by view without building a string.
    const auto entry = m_Objects.find(name);
    if (entry == m_Objects.end())
        return std::nullopt;
    return entry->second;
}

void ExposedReferenceLookUp::ClearReferenceValue(const std::string& name) {
    m_Objects.erase(name);
}

Handle<SceneObject> ExposedReference::Resolve(const ExposedReferenceLookUp& resolver) const {
    return resolver.GetReferenceValue(exposedName).value_or(Handle<SceneObject>{});
}

} // namespace Quarn
