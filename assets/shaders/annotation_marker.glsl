// An annotation marker: a round badge in the author's colour with a lighter dot in its middle, cut out of its quad.

#include "include/view.glsl"

VARYING vec2 v_Uv;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    gl_Position = u_ViewProjection * vec4(PointToWorld(a_Position), 1.0);
    v_Uv = a_Uv;
}
#else
#include "include/color.glsl"

uniform vec4 _BackgroundColor;
uniform vec4 _MiddleColor;

void main() {
    float radius = length(v_Uv - vec2(0.5)) * 2.0;
    float edge = fwidth(radius);
    float inside = 1.0 - smoothstep(1.0 - edge, 1.0, radius);
    if (inside <= 0.0)
        discard;
    float middle = 1.0 - smoothstep(0.45 - edge, 0.45, radius);
    vec4 color = mix(_BackgroundColor, _MiddleColor, middle);
    o_Color = vec4(color.rgb, color.a * inside);
}
#endif
