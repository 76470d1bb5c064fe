#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Quarn {

/// A point of interest: a view that was saved in the authoring tool, standing where its object stands.
class POI final : public Component {
public:
    std::string label;
    bool orthographic = false;
    /// Height over width. Zero says that the frustum is given by its six planes, not by `size` or `fov`.
    float aspect = 0;
    float size = 0;
    float fov = 0;
    float near = 0;
    float far = 0;
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
};

} // namespace Quarn
