#pragma once

#include "engine/scene/Scene.h"

/// Where the metadata filter puts the model's objects while one of its keys is highlighted.
namespace Quarn::FilterLayers {

/// The objects with the key, drawn as usual.
inline Layer Selected(Scene& scene) {
    return scene.LayerNamed("BimFilterSelect");
}

/// All the rest, drawn dimmed. Tools pick through these.
inline Layer Others(Scene& scene) {
    return scene.LayerNamed("BimFilterOthers");
}

} // namespace Quarn::FilterLayers
