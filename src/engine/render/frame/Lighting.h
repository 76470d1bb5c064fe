#pragma once

#include "engine/render/frame/View.h"
#include "engine/render/frame/ViewUniforms.h"

#include <span>

namespace Quarn {

class Light;
struct Sky;

/// The light that is the sun (see Light), or null.
const Light* FindSun(std::span<Light* const> lights);

/// Fills in the sun, and the sky as it looks under that sun.
void SetDaylight(ViewUniforms& uniforms, const Light* sun, const Sky& sky);

/// Fills in the lights besides the sun that matter most to a view, and returns how many the shaders must read. That
/// number does not depend on the view, so moving about never waits for a new shader variant.
int SetLocalLights(ViewUniforms& uniforms, std::span<Light* const> lights, const Light* sun, const View& view,
                   int limit);

} // namespace Quarn
