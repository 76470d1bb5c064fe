// Panels, rings, shadows, text and pictures of the interface. Without SHAPED it is the plain inside of a large panel.

#include "include/widget.glsl"

#ifdef FRAGMENT
#include "include/color.glsl"

uniform sampler2D u_Texture;

// How much of this pixel lies in the band along the edge of a rounded rectangle. A shadow is such a rectangle with a
// very wide fade, which is eased so that it has no visible rim.
float Coverage() {
    vec2 corner = abs(v_Box.xy) - v_Box.zw + v_Edge.x;
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - v_Edge.x;
    float outer = clamp(0.5 - outside * v_Edge.z, 0.0, 1.0);
    float inner = clamp(0.5 + outside + v_Edge.y, 0.0, 1.0);
    return outer * inner * (v_Edge.z < 1.0 ? outer * (3.0 - 2.0 * outer) : 1.0);
}

void main() {
    o_Color = v_Color;
#ifdef SHAPED
    o_Color.a *= Coverage();
#endif
#ifdef GLYPHS
    o_Color.a *= textureLod(u_Texture, v_Uv, 0.0).r;
#endif
#ifdef TEXTURED
    vec4 texel = texture(u_Texture, v_Uv);
#ifdef FROM_LINEAR
    texel.rgb = ToDisplay(texel.rgb);
#endif
    o_Color *= texel;
#endif
}
#endif
