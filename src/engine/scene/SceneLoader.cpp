/*
 * Builds requested groups in the Begin phase and completes their tasks in the Actions phase;
 * Scene::Step runs the starts between the two. Load only queues a name, and both passes recheck
 * the group's load and root, because Unload empties those two and leaves the queues alone.
 */
#include "engine/scene/SceneLoader.h"

#include "platform/Log.h"

namespace Quarn {

SceneLoader::SceneLoader(Scene& scene) : m_Scene(scene) {
    m_Frame += scene.On(FramePhase::Begin, [this] { BuildRequested(); });
    m_Frame += scene.On(FramePhase::Actions, [this] { FinishBuilt(); });
}

void SceneLoader::Register(std::string name, Builder builder) {
    m_Groups[std::move(name)].builder = std::move(builder);
}

Task<> SceneLoader::Load(std::string_view name) {
    const auto found = m_Groups.find(name);
    if (found == m_Groups.end())
        return FailedTask(std::make_exception_ptr(std::out_of_range(fmt::format("There is no scene \"{}\"", name))));
    Group& group = found->second;
    if (!group.load) {
        group.load.emplace();
        m_Requested.emplace_back(name);
    }
    return group.load->GetTask();
}

void SceneLoader::Unload(std::string_view name) {
    const auto found = m_Groups.find(name);
    if (found == m_Groups.end())
        return;
    // Taken out of the group before anyone is told, so that code woken by the cancellation finds
    // no load left.
    if (const auto load = std::exchange(found->second.load, std::nullopt))
        load->SetCancelled();
    if (const auto root = std::exchange(found->second.root, {}))
        root->DestroyNow();
}

bool SceneLoader::IsLoaded(std::string_view name) const {
    const auto found = m_Groups.find(name);
    return found != m_Groups.end() && found->second.load && found->second.load->GetTask().Succeeded();
}

SceneObject* SceneLoader::Root(std::string_view name) const {
    const auto found = m_Groups.find(name);
    return found == m_Groups.end() ? nullptr : found->second.root.Get();
}

void SceneLoader::BuildRequested() {
    for (const auto& name : std::exchange(m_Requested, {})) {
        // A name may be queued twice, by Load, Unload and Load again before Begin; the second
        // entry then finds a root and is skipped.
        if (Group& group = m_Groups.at(name); group.load && !group.root)
            Build(name, group);
    }
}

void SceneLoader::Build(const std::string& name, Group& group) {
    // A copy, because the builder, or Unload below, may empty group.load.
    const TaskSource<> load = *group.load;
    try {
        group.root = m_Scene.Create(name);
        group.builder(*group.root);
        m_Built.push_back(name);
    } catch (...) {
        Log::Exception(fmt::format("The scene \"{}\" could not be built", name));
        load.SetError(std::current_exception());
        Unload(name);
    }
}

void SceneLoader::FinishBuilt() {
    for (const auto& name : std::exchange(m_Built, {})) {
        // After an Unload and a new Load since Begin there is a load but no root, and the task
        // must wait for the next build.
        if (const Group& group = m_Groups.at(name); group.load && group.root)
            TaskSource(*group.load).SetResult();
    }
}

} // namespace Quarn
