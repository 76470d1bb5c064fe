/*
 * Keeps an object's matrix relative to its nearest space and computes it only when it is read. A
 * change of the local placement marks the matrix stale and passes the mark down the tree, stopping
 * at a space; the next read rebuilds it from the parent's. The world-space setters turn their
 * argument into the parent's coordinates and end in `SetLocal`.
 */
#include "engine/scene/SceneObject.h"

namespace Quarn {

void SceneObject::SetLocal(const Placement& local) {
    if (local == m_Local)
        return;
    m_Local = local;
    MarkMoved();
}

Quat SceneObject::Rotation() const {
    return Parent() ? m_Parent->Rotation() * m_Local.rotation : m_Local.rotation;
}

Vec3 SceneObject::WorldScale() const {
    return Parent() ? m_Parent->WorldScale() * m_Local.scale : m_Local.scale;
}

void SceneObject::SetPosition(const Vec3& position) {
    SetLocalPosition(Parent() ? m_Parent->PointToLocal(position) : position);
}

void SceneObject::SetRotation(const Quat& rotation) {
    // The conjugate undoes the parent's rotation only while that has unit length.
    SetLocalRotation(Parent() ? glm::conjugate(m_Parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetPose(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void SceneObject::LookAt(const Vec3& target, const Vec3& up) {
    if (const Vec3 direction = target - Position(); direction != Vec3(0))
        SetRotation(LookRotation(direction, up));
}

void SceneObject::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    // Both arguments are worked out from the old pose, before `SetPose` changes it.
    SetPose(point + turn * (Position() - point), turn * Rotation());
}

Mat4 SceneObject::LocalToWorld() const {
    RefreshMatrix();
    // The step across the space is multiplied anew at each call, so the matrices of its content
    // stay valid when it moves.
    return m_Space ? m_Space->LocalToWorld() * m_SpaceMatrix : m_SpaceMatrix;
}

Mat4 SceneObject::WorldToLocal() const {
    // In doubles, since the determinant of a table-top model is tiny. A flattened object has no inverse.
    const glm::dmat4 matrix(LocalToWorld());
    return glm::determinant(matrix) == 0 ? Mat4(0) : Mat4(glm::inverse(matrix));
}

void SceneObject::MakeSpace() {
    if (std::exchange(m_IsSpace, true))
        return;
    // Their matrices were relative to a space further out, or to the world. The object's own
    // matrix does not depend on its flag and stays valid.
    for (SceneObject& child : Children())
        child.MarkMoved();
}

SceneObject* SceneObject::Space() const {
    RefreshMatrix();
    return m_Space;
}

const Mat4& SceneObject::SpaceMatrix() const {
    RefreshMatrix();
    return m_SpaceMatrix;
}

void SceneObject::MarkMoved() {
    // Whatever depends on a stale matrix is stale already, and has been told.
    if (std::exchange(m_MatrixStale, true))
        return;
    for (const auto& component : m_Components) {
        if (!component->m_Retired)
            component->OnMoved();
    }
    if (!m_IsSpace) {
        for (SceneObject& child : Children())
            child.MarkMoved();
    }
}

void SceneObject::RefreshMatrix() const {
    if (!std::exchange(m_MatrixStale, false))
        return;
    m_SpaceMatrix = m_Local.ToMatrix();
    m_Space = Parent();
    if (m_Space && !m_Space->m_IsSpace) {
        // This call refreshes the parent, so it must come before the parent's `m_Space` is read.
        m_SpaceMatrix = m_Parent->SpaceMatrix() * m_SpaceMatrix;
        m_Space = m_Parent->m_Space;
    }
}

} // namespace Quarn
