// The gradient behind the scene, with a glow around the sun.

#include "include/view.glsl"
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
void main() {
    vec3 direction = normalize((u_ClipToDirection * vec4(v_Uv * 2.0 - 1.0, 1.0, 1.0)).xyz);
    float haze = 1.0 - abs(direction.y);
    haze *= haze;
    haze *= haze;
    vec3 color = direction.y > 0.0 ? mix(u_SkyZenith.rgb, u_SkyHorizon.rgb, haze)
                                   : mix(u_SkyGround.rgb, u_SkyHorizon.rgb, haze * (0.45 + 0.55 * haze * haze * haze));

    float fromSun = 1.0 - dot(direction, u_SunDirection.xyz);
    float glow = 0.1 / (1.0 + 25.0 * fromSun) + 0.6 / (1.0 + 2500.0 * fromSun);
    color += u_SunColor.rgb * glow * clamp(direction.y * 20.0 + 1.0, 0.0, 1.0);

    // Half a step of noise hides the bands that eight bits leave in so slow a gradient.
    float noise = fract(dot(gl_FragCoord.xy, vec2(0.754877, 0.569840))) - 0.5;
    o_Color = vec4(color + noise / 255.0, 1.0);
}
#endif
