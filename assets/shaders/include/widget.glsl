// The vertex stage of every shader that draws a widget. The shader of a picture's material includes this and adds a
// fragment stage, which writes a display colour with straight alpha to o_Color.

// Under a material, from 0 at the bottom left of the picture's rectangle to 1 at its top right.
VARYING vec2 v_Uv;
// The picture's colour, faded by the groups above it.
VARYING vec4 v_Color;
// In pixels: this point as seen from the centre of the shape (xy), and half the shape's size (zw).
VARYING vec4 v_Box;
// In pixels: the corner radius, the width of the band that is drawn, and one over the width of the edge's fade.
flat VARYING vec3 v_Edge;

#ifdef VERTEX
uniform mat4 u_PixelsToClip;

layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 a_Box;
layout(location = 4) in vec3 a_Edge;

void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Box = a_Box;
    v_Edge = a_Edge;
    gl_Position = u_PixelsToClip * vec4(a_Position, 0.0, 1.0);
}
#endif
