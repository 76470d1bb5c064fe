// Draws a faint line into inside corners and behind outlines, which the even light of the sky would leave invisible.
// The depth buffer is linear across a flat surface, so where two opposite neighbours are on average nearer than the
// pixel between them, there is a crease.

#include "include/view.glsl"
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
uniform highp sampler2D u_Depth;
uniform vec2 u_DepthTerms; // the projection's factors of z in clip z and in clip w

const float k_Strength = 0.22;
const float k_RoundingError = 4.0 / 16777216.0;

float Bend(ivec2 pixel, float depth, ivec2 offset) {
    ivec2 room = min(pixel, ivec2(u_Viewport.xy) - 1 - pixel);
    offset = clamp(offset, -room, room);
    float sum = texelFetch(u_Depth, pixel + offset, 0).r + texelFetch(u_Depth, pixel - offset, 0).r;
    return min(sum - 2.0 * depth + k_RoundingError, 0.0);
}

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    float depth = texelFetch(u_Depth, pixel, 0).r;
    // In widths of a pixel at this depth, so that the line looks the same at any distance and scale.
    float unit = (u_DepthTerms.x - (2.0 * depth - 1.0) * u_DepthTerms.y) * u_Viewport.z;
    vec2 rise = vec2(Bend(pixel, depth, ivec2(2, 0)), Bend(pixel, depth, ivec2(0, 2))) / unit;
    // A very steep rise is the outline of something in front, which needs less help to be seen.
    float crease = clamp(0.5 * length(rise) - 0.1, 0.0, 1.0) * clamp(1.3 - 0.05 * length(rise), 0.45, 1.0);
    o_Color = vec4(0.0, 0.0, 0.0, depth < 1.0 ? k_Strength * crease : 0.0);
}
#endif
