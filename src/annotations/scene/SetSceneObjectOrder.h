#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

/// Moves its object, once, to just before a sibling among their parent's children, so that it is drawn under it.
class SetSceneObjectOrder final : public Component {
public:
    explicit SetSceneObjectOrder(SceneObject* before);

private:
    void OnStart() override;

    Handle<SceneObject> m_Before;
};

} // namespace Quarn
