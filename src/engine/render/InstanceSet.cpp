#include "engine/render/InstanceSet.h"

#include "engine/render/batching/Batcher.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

InstanceSet::Id InstanceSet::Add(const Vec3& position, const Vec3& scale, MaterialPtr material, bool visible) {
    if (m_Free.empty()) {
        m_Free.push_back(static_cast<Id>(m_Instances.size()));
        m_Instances.emplace_back();
    }
    const Id id = m_Free.back();
    m_Free.pop_back();
    Place(id, position, scale);
    SetMaterial(id, std::move(material));
    SetVisible(id, visible);
    return id;
}

void InstanceSet::Remove(Id id) {
    SetMaterial(id, nullptr);
    SetVisible(id, false);
    m_Free.push_back(id);
}

void InstanceSet::Clear() {
    m_Instances.clear();
    m_Free.clear();
    m_Changed.clear();
}

void InstanceSet::Place(Id id, const Vec3& position, const Vec3& scale) {
    Instance& instance = Change(id);
    instance.position = position;
    instance.scale = scale;
}

void InstanceSet::SetMaterial(Id id, MaterialPtr material) {
    if (material != GetMaterial(id))
        Change(id).material = std::move(material);
}

void InstanceSet::SetVisible(Id id, bool visible) {
    if (visible != IsVisible(id))
        Change(id).isVisible = visible;
}

InstanceSet::Instance& InstanceSet::Change(Id id) {
    Instance& instance = m_Instances.at(id);
    instance.piece.reset();
    if (!std::exchange(instance.isChanged, true))
        m_Changed.push_back(id);
    NoteChange();
    return instance;
}

void InstanceSet::Sync(Batcher& batcher) {
    if (m_PiecesShow != IsLive() || m_PiecesLayer != Owner().GetLayer()) {
        m_PiecesShow = IsLive();
        m_PiecesLayer = Owner().GetLayer();
        for (const Instance& instance : m_Instances) {
            if (instance.piece)
                instance.piece->Show(m_PiecesShow, m_PiecesLayer);
        }
    }

    for (const Id id : std::exchange(m_Changed, {})) {
        Instance& instance = m_Instances[id];
        instance.isChanged = false;
        if (!instance.isVisible)
            continue;
        instance.piece = std::make_unique<Piece>();
        const Mat4 matrix = Placement{.position = instance.position, .scale = instance.scale}.ToMatrix();
        batcher.Place(*instance.piece,
                      {.mesh = m_Mesh, .material = instance.material, .space = &Owner(), .matrix = matrix});
        instance.piece->Show(m_PiecesShow, m_PiecesLayer);
    }
}

} // namespace Quarn
