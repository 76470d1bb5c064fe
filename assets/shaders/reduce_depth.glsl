// Shrinks the depth buffer, keeping the farthest value under each texel, and writes it as 24 bits of colour.

#include "include/fullscreen.glsl"

#ifdef FRAGMENT
uniform highp sampler2D u_Depth;
uniform int u_Size;

void main() {
    ivec2 source = textureSize(u_Depth, 0);
    ivec2 texel = ivec2(gl_FragCoord.xy);
    ivec2 first = texel * source / u_Size;
    ivec2 end = ((texel + 1) * source + u_Size - 1) / u_Size;

    float farthest = 0.0;
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x)
            farthest = max(farthest, texelFetch(u_Depth, ivec2(x, y), 0).r);
    }
    uint bits = uint(ceil(farthest * 16777215.0));
    o_Color = vec4(uvec4(bits, bits >> 8, bits >> 16, 0u) & 255u) / 255.0;
}
#endif
