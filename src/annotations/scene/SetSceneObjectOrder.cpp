#include "annotations/scene/SetSceneObjectOrder.h"

#include "engine/scene/SceneObject.h"

namespace Quarn {

SetSceneObjectOrder::SetSceneObjectOrder(SceneObject* before) {
    if (before)
        m_Before = *before;
}

void SetSceneObjectOrder::OnStart() {
    const SceneObject* before = m_Before.Get();
    if (!before || before == &Owner() || before->Parent() != Owner().Parent())
        return;
    int index = before->SiblingIndex();
    // The index counts once this object has left its place.
    if (Owner().SiblingIndex() < index)
        --index;
    Owner().SetSiblingIndex(index);
}

} // namespace Quarn
