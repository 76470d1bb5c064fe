// Widens the segments of a LineVisual into ribbons that face the viewer. The normal is the line's direction; the
// texture coordinates are the distance along the line and the signed half width.

#include "include/view.glsl"

VARYING vec2 v_Place; // x: distance along the line; y: -1 to 1 across it
flat VARYING float v_HalfWidth;

#ifdef VERTEX
#include "include/vertex.glsl"

uniform float _MinPixels;

void main() {
    vec3 centre = PointToWorld(a_Position);
    vec3 along = VectorToWorld(a_Normal);
    float pixel = u_Viewport.z * max((u_ViewProjection * vec4(centre, 1.0)).w, 0.0);
    v_HalfWidth = max(abs(a_Uv.y), 0.5 * _MinPixels * pixel);
    v_Place = vec2(a_Uv.x * length(along), sign(a_Uv.y));
    vec3 across = normalize(cross(along, TowardEye(centre)));
    gl_Position = u_ViewProjection * vec4(centre + across * v_HalfWidth * v_Place.y, 1.0);
}
#else
uniform vec4 _Color;
uniform float _DotSpacing;

void main() {
#ifdef DOTTED
    float period = 2.0 * _DotSpacing;
    float fromCentre = length(vec2(mod(v_Place.x / v_HalfWidth, period) - 0.5 * period, v_Place.y));
#else
    float fromCentre = abs(v_Place.y);
#endif
    float pixel = length(vec2(dFdx(v_Place.y), dFdy(v_Place.y)));
    o_Color = vec4(_Color.rgb, _Color.a * clamp((1.0 - fromCentre) / pixel + 0.5, 0.0, 1.0));
}
#endif
