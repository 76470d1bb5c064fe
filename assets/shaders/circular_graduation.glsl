// The graduation of a dial: a row of coverage values (_ScaleTex) wrapped around an arc of a ring. The row's first
// value lies at _Rotation + 180 degrees and the row runs clockwise over twice _AngularRange, or the other way round
// when _Orientation is negative. Radii are fractions of half the picture's width.

#include "include/widget.glsl"

#ifdef FRAGMENT
uniform sampler2D _ScaleTex;
uniform float _AngularRange;
uniform float _Rotation;
uniform float _Orientation;
uniform vec4 _RadiusMinMax;
uniform float _Antialiasing;
uniform vec4 _Color;

void main() {
    float halfWidth = max(v_Box.z, 1.0);
    float radius = length(v_Box.xy) / halfWidth;
    float theta = degrees(atan(v_Box.y, v_Box.x));
    float along = mod(_Rotation + 180.0 - theta, 360.0) / max(2.0 * _AngularRange, 1e-3);
    float u = _Orientation > 0.0 ? along : 1.0 - along;
    float fade = max(_Antialiasing, 0.5) / halfWidth;
    float band = smoothstep(_RadiusMinMax.x - fade, _RadiusMinMax.x + fade, radius) *
                 (1.0 - smoothstep(_RadiusMinMax.y - fade, _RadiusMinMax.y + fade, radius));
    float inArc = step(0.0, u) * step(u, 1.0);
    float coverage = textureLod(_ScaleTex, vec2(clamp(u, 0.0, 1.0), 0.5), 0.0).a;
    o_Color = vec4(_Color.rgb, _Color.a * v_Color.a * coverage * band * inArc);
}
#endif
