#pragma once

#include "core/Hash.h"
#include "core/Task.h"
#include "engine/scene/Scene.h"

namespace Quarn {

/// Adds named groups of objects to the scene and takes them out again: `scene.System<SceneLoader>()`.
class SceneLoader {
public:
    /// Builds the group's objects under the root it is given.
    using Builder = std::function<void(SceneObject& root)>;

    explicit SceneLoader(Scene& scene);

    void Register(std::string name, Builder builder);

    /// Builds the group at the start of the next frame. The task is done once its components have started; it
    /// fails for an unknown name or a builder that throws. Loading twice gives the same task.
    Task<> Load(std::string_view name);

    /// Destroys the group at once, and cancels a load that has not finished.
    void Unload(std::string_view name);

    bool IsLoaded(std::string_view name) const;

    /// None until the group is built.
    SceneObject* Root(std::string_view name) const;

private:
    struct Group {
        Builder builder;
        std::optional<TaskSource<>> load;
        Handle<SceneObject> root;
    };

    void BuildRequested();
    void Build(const std::string& name, Group& group);
    void FinishBuilt();

    Scene& m_Scene;
    StringMap<Group> m_Groups;
    std::vector<std::string> m_Requested;
    std::vector<std::string> m_Built;
    Subscriptions m_Frame;
};

} // namespace Quarn
