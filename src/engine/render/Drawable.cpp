/*
 * Keeps a drawable listed in its scene's RenderScene from construction to destruction, enabled or
 * not, and passes its changes on there.
 */
#include "engine/render/Drawable.h"

#include "engine/render/RenderScene.h"
#include "engine/scene/Scene.h"

namespace Quarn {

Drawable::Drawable() : m_RenderScene(GetScene().System<RenderScene>()) {
    m_RenderScene.Add(*this);
}

Drawable::~Drawable() {
    m_RenderScene.Remove(*this);
}

void Drawable::NoteChange() {
    m_RenderScene.NoteChange(*this);
}

} // namespace Quarn
