// Anti-aliasing after the fact: where brightness changes sharply, blends along the edge and never across it.

#include "include/fullscreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;

vec4 Read(vec2 uv) {
    return textureLod(_MainTex, uv, 0.0);
}

float Brightness(vec4 color) {
    return dot(color.rgb, vec3(0.3, 0.59, 0.11));
}

void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 centre = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    // Each read lies between four pixels and so averages them.
    vec4 corners = vec4(Brightness(Read(v_Uv + vec2(-0.5, -0.5) * texel)), Brightness(Read(v_Uv + vec2(0.5, -0.5) * texel)),
                        Brightness(Read(v_Uv + vec2(-0.5, 0.5) * texel)), Brightness(Read(v_Uv + vec2(0.5, 0.5) * texel)));
    vec2 gradient = vec2(dot(corners, vec4(-1.0, 1.0, -1.0, 1.0)), dot(corners, vec4(-1.0, -1.0, 1.0, 1.0)));
    float contrast = length(gradient);

    vec2 along = vec2(-gradient.y, gradient.x) / max(contrast, 0.0001);
    float reach = min(0.25 / max(min(abs(along.x), abs(along.y)), 0.001) + 0.3, 1.5);
    vec4 blended = 0.5 * (Read(v_Uv + along * reach * texel) + Read(v_Uv - along * reach * texel));
    o_Color = mix(centre, blended, 0.75 * smoothstep(0.03, 0.1, contrast));
}
#endif
