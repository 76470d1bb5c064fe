// The outline of selected objects, in four passes (see SelectionOutlines). The mask keeps the blurred silhouette in
// red and the sharp one in green, so that the outline can be the blur outside the silhouette.

#if defined(MASK)
#include "include/view.glsl"

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    gl_Position = u_ViewProjection * vec4(PointToWorld(a_Position), 1.0);
}
#else
void main() {
    o_Color = vec4(1.0, 1.0, 0.0, 1.0);
}
#endif

#else
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;

#if defined(BLUR)
uniform vec4 _BlurDirection;
uniform float _Width;

void main() {
    // Nine taps of a binomial kernel, spread so that the outline keeps its width in pixels.
    const float weights[5] = float[](0.2734375, 0.21875, 0.109375, 0.03125, 0.00390625);
    ivec2 size = textureSize(_MainTex, 0);
    ivec2 centre = ivec2(gl_FragCoord.xy);
    ivec2 step = ivec2(_BlurDirection.xy * max(floor(_Width * 0.5 + 0.5), 1.0));
    vec4 here = texelFetch(_MainTex, centre, 0);
    float sum = here.r * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texelFetch(_MainTex, clamp(centre + step * i, ivec2(0), size - 1), 0).r * weights[i];
        sum += texelFetch(_MainTex, clamp(centre - step * i, ivec2(0), size - 1), 0).r * weights[i];
    }
    o_Color = vec4(sum, here.g, 0.0, 1.0);
}

#elif defined(COMPOSITE)
uniform sampler2D _ColorPalette;
uniform float _Id;

void main() {
    vec4 mask = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    int entries = textureSize(_ColorPalette, 0).x;
    int id = int(_Id + 0.5);
    vec3 color = texelFetch(_ColorPalette, ivec2(id >= 0 && id < entries ? id : 0, 0), 0).rgb;
    float alpha = clamp(mask.r * 6.0, 0.0, 1.0) * (1.0 - mask.g);
    o_Color = vec4(color * alpha, alpha);
}

#else
void main() {
    o_Color = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
}
#endif
#endif
#endif
