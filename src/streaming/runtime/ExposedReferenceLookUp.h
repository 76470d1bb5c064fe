#pragma once

#include "core/Handle.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

class Scene;
class SceneObject;

/// Tells assets, which are plain data, which objects of a scene their names stand for.
class ExposedReferenceLookUp {
public:
    explicit ExposedReferenceLookUp(Scene& scene) : m_ReferencedScene(scene) {}

    /// Where the referenced objects live, and where an asset's nodes put the objects that they make.
    Scene& ReferencedScene() const { return m_ReferencedScene; }

    void SetReferenceValue(std::string name, Handle<SceneObject> object);
    /// Absent for a name that was never set; a destroyed object is present and reads as none.
    std::optional<Handle<SceneObject>> GetReferenceValue(std::string_view name) const;
    void ClearReferenceValue(const std::string& name);

private:
    Scene& m_ReferencedScene;
    std::map<std::string, Handle<SceneObject>, std::less<>> m_Objects;
};

/// An asset's name for a scene object.
struct ExposedReference {
    std::string exposedName;

    /// None when the name is not set or its object is gone.
    Handle<SceneObject> Resolve(const ExposedReferenceLookUp& resolver) const;
};

} // namespace Quarn
