// A plain colour, shown exactly as given, times an optional texture. _Shading darkens faces by their direction, which
// is enough to show the shape of a box or a marker without any light.

#include "include/view.glsl"

#ifdef SHADED
VARYING float v_Shade;
#endif
#ifdef TEXTURED
VARYING vec2 v_Uv;
#endif

#ifdef VERTEX
#include "include/vertex.glsl"

uniform float _Shading;
uniform vec4 _MainTex_ST;

void main() {
    gl_Position = u_ViewProjection * vec4(PointToWorld(a_Position), 1.0);
#ifdef SHADED
    v_Shade = 1.0 - _Shading * (0.5 - 0.5 * dot(normalize(NormalToWorld(a_Normal)), vec3(0.25, 0.83, -0.5)));
#endif
#ifdef TEXTURED
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
}
#else
#include "include/color.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

void main() {
    o_Color = _Color;
#ifdef SHADED
    o_Color.rgb *= v_Shade;
#endif
#ifdef TEXTURED
    vec4 texel = texture(_MainTex, v_Uv);
    o_Color *= vec4(ToDisplay(texel.rgb), texel.a);
#endif
}
#endif
