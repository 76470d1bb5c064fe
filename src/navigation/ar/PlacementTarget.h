#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

class MeshVisual;

/// Marks a detected plane as a place for the model. Its surface shows only while the placement ray is on it.
class PlacementTarget final : public Component {
public:
    explicit PlacementTarget(MeshVisual& renderer);

    void HoverBegin();
    void HoverEnd();
    bool IsHovered() const;

private:
    Handle<MeshVisual> m_Renderer;
};

} // namespace Quarn
