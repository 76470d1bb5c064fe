/*
 * The renderer's enabled flag is the whole hover state: the constructor clears it, HoverBegin and
 * HoverEnd switch it, and IsHovered reads it back.
 */
#include "navigation/ar/PlacementTarget.h"

#include "engine/render/MeshVisual.h"

namespace Quarn {

PlacementTarget::PlacementTarget(MeshVisual& renderer) : m_Renderer(&renderer) {
    renderer.SetEnabled(false);
}

void PlacementTarget::HoverBegin() {
    if (m_Renderer)
        m_Renderer->SetEnabled(true);
}

void PlacementTarget::HoverEnd() {
    if (m_Renderer)
        m_Renderer->SetEnabled(false);
}

bool PlacementTarget::IsHovered() const {
    return m_Renderer && m_Renderer->IsEnabled();
}

} // namespace Quarn
