// An arc slider: a track running clockwise from _Rotation to -_Rotation radians about the positive x axis, filled up
// to _Position (0 to 1) in _Color, with a round handle there. Radius, width and handle are fractions of half the
// picture's width.

#include "include/widget.glsl"

#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _BackgroundColor;
uniform float _Radius;
uniform float _HandleRadius;
uniform float _LineWidth;
uniform float _Position;
uniform float _Rotation;
uniform float _Antialiasing;

const float PI = 3.14159265;

// 1 inside a distance below 0, fading over about a pixel.
float Inside(float distance, float pixel) {
    return clamp(0.5 - distance / (pixel * max(_Antialiasing, 0.5)), 0.0, 1.0);
}

vec2 OnArc(float along) {
    float angle = _Rotation - along * 2.0 * _Rotation;
    return _Radius * vec2(cos(angle), sin(angle));
}

void main() {
    float pixel = 1.0 / max(v_Box.z, 1.0);
    vec2 p = v_Box.xy * pixel;
    // From the start of the arc, clockwise, with the cut opposite the arc's middle.
    float along = (mod(PI - atan(p.y, p.x), 2.0 * PI) + _Rotation - PI) / max(2.0 * _Rotation, 1e-3);
    float clamped = clamp(along, 0.0, 1.0);
    // The distance to the track, with round ends.
    float track = length(p - OnArc(clamped)) - _LineWidth * 0.5;
    float filled = along <= _Position ? 1.0 : 0.0;
    vec4 color = mix(_BackgroundColor, _Color, filled);
    color.a *= Inside(track, pixel);

    float handle = length(p - OnArc(clamp(_Position, 0.0, 1.0))) - _HandleRadius;
    float ring = Inside(handle, pixel);
    vec4 knob = mix(_Color, vec4(1.0), Inside(handle + _HandleRadius * 0.45, pixel));
    color = mix(color, knob, ring);
    o_Color = vec4(color.rgb, color.a * v_Color.a);
}
#endif
