// The lit surface of everything in a model. Each map is compiled in only where a material uses it, and a variant
// passes on no more per vertex than it reads: on a large model the cost of a frame is the cost of its vertices.

#include "include/view.glsl"

#ifndef TEXTURES
#undef ALBEDO_MAP
#undef NORMAL_MAP
#undef SMOOTHNESS_MAP
#undef METALLIC_MAP
#undef EMISSION_MAP
#endif
#if defined(ALBEDO_MAP) || defined(NORMAL_MAP) || defined(SMOOTHNESS_MAP) || defined(METALLIC_MAP) || \
    defined(EMISSION_MAP) || defined(ALPHA_MAP) || defined(_USECUTOUT)
#define MAPPED
#endif
#if defined(TRANSPARENT) && !defined(HIGHLIGHTS)
#define HIGHLIGHTS
#endif
#if defined(HIGHLIGHTS) || defined(SHADOW_TAPS) || defined(LOCAL_LIGHTS)
#define POSITIONED
#endif

VARYING vec3 v_Normal;
#ifdef POSITIONED
VARYING vec3 v_Position;
#endif
#ifdef MAPPED
VARYING vec2 v_Uv;
#endif
#ifdef NORMAL_MAP
VARYING vec4 v_Tangent;
#endif

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    vec3 position = PointToWorld(a_Position);
    gl_Position = u_ViewProjection * vec4(position, 1.0);
    v_Normal = NormalToWorld(a_Normal);
#ifdef POSITIONED
    v_Position = position;
#endif
#ifdef MAPPED
    v_Uv = a_Uv;
#endif
#ifdef NORMAL_MAP
    v_Tangent = vec4(normalize(VectorToWorld(a_Tangent.xyz)), a_Tangent.w);
#endif
}
#else
#include "include/color.glsl"
#include "include/lighting.glsl"
#include "include/maps.glsl"

uniform vec4 _Tint, _AlbedoColor, _EmissionColor;
uniform float _MainTex_Fade, _Alpha, _CutoutThreshold, _BumpScale, _Smoothness, _Metallic;
uniform sampler2D _MainTex, _AlphaMap, _CutoutMap, _BumpMap, _SmoothnessMap, _MetallicMap, _EmissionMap;
uniform vec4 _MainTex_ST, _AlphaMap_ST, _CutoutMap_ST, _BumpMap_ST, _SmoothnessMap_ST, _MetallicMap_ST, _EmissionMap_ST;
uniform float _MainTex_B, _AlphaMap_B, _CutoutMap_B, _SmoothnessMap_B, _MetallicMap_B, _EmissionMap_B;
uniform float _MainTex_I, _AlphaMap_I, _CutoutMap_I, _BumpMap_I, _SmoothnessMap_I, _MetallicMap_I, _EmissionMap_I;
uniform float _MainTex_R, _AlphaMap_R, _CutoutMap_R, _BumpMap_R, _SmoothnessMap_R, _MetallicMap_R, _EmissionMap_R;

void CutOut() {
#ifdef _USECUTOUT
    vec4 texel = SampleMap(_CutoutMap, v_Uv, _CutoutMap_ST, _CutoutMap_R);
    if (Grey(AdjustMap(ToDisplay(texel.rgb) * texel.a, _CutoutMap_B, _CutoutMap_I)) < _CutoutThreshold)
        discard;
#endif
}

vec3 Albedo() {
    vec3 albedo = ToLinear(_AlbedoColor.rgb);
#ifdef ALBEDO_MAP
    albedo = mix(albedo, ReadMap(_MainTex, v_Uv, _MainTex_ST, vec3(_MainTex_R, _MainTex_B, _MainTex_I)), _MainTex_Fade);
#endif
    return albedo * ToLinear(_Tint.rgb);
}

vec3 BumpedNormal(vec3 normal) {
#ifdef NORMAL_MAP
    vec2 slope = SampleMap(_BumpMap, v_Uv, _BumpMap_ST, _BumpMap_R).xy * 2.0 - 1.0;
    slope = slope * MapRotation(_BumpMap_R) * _BumpScale * (1.0 - 2.0 * _BumpMap_I);
    return normalize(normal + v_Tangent.xyz * slope.x + cross(normal, v_Tangent.xyz) * v_Tangent.w * slope.y);
#else
    return normal;
#endif
}

float Smoothness() {
#ifdef SMOOTHNESS_MAP
    vec3 controls = vec3(_SmoothnessMap_R, _SmoothnessMap_B, _SmoothnessMap_I);
    return clamp(Grey(ReadDataMap(_SmoothnessMap, v_Uv, _SmoothnessMap_ST, controls)), 0.0, 1.0);
#else
    return clamp(_Smoothness, 0.0, 1.0);
#endif
}

float Metallic() {
#ifdef METALLIC_MAP
    vec3 controls = vec3(_MetallicMap_R, _MetallicMap_B, _MetallicMap_I);
    return clamp(Grey(ReadDataMap(_MetallicMap, v_Uv, _MetallicMap_ST, controls)), 0.0, 1.0);
#else
    return clamp(_Metallic, 0.0, 1.0);
#endif
}

float Opacity() {
#ifdef ALPHA_MAP
    return _Alpha * Grey(ReadDataMap(_AlphaMap, v_Uv, _AlphaMap_ST, vec3(_AlphaMap_R, _AlphaMap_B, _AlphaMap_I)));
#else
    return _Alpha;
#endif
}

vec3 Emission() {
#if defined(EMISSION_MAP)
    return ReadMap(_EmissionMap, v_Uv, _EmissionMap_ST, vec3(_EmissionMap_R, _EmissionMap_B, _EmissionMap_I));
#elif defined(EMISSION)
    return ToLinear(_EmissionColor.rgb);
#else
    return vec3(0.0);
#endif
}

// The result is premultiplied. What the pane mirrors covers what is behind it, more so toward a grazing angle.
vec4 ShadeGlass(Surface surface, vec3 flatNormal) {
    surface.smoothness = max(surface.smoothness, 0.85);
    surface.reflectance = vec3(0.04, 0.06, 0.085);
    Shading shading = Shade(surface, flatNormal);
    float opacity = Opacity();
    float presence = min(opacity * 30.0, 1.0);
    float coverage = opacity + (1.0 - opacity) * mix(0.16, 1.0, Fresnel(surface)) * presence;
    vec3 light = (shading.diffuse * opacity + shading.specular * presence) / max(coverage, 0.001);
    return vec4(ToDisplay(ToneMap(light)) * coverage, coverage);
}

void main() {
    CutOut();
#ifndef SHADOW_CASTER
    vec3 flatNormal = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
    vec3 albedo = Albedo();
    float metallic = Metallic();

    Surface surface;
#ifdef POSITIONED
    surface.position = v_Position;
    surface.toEye = TowardEye(v_Position);
#endif
    surface.normal = BumpedNormal(flatNormal);
    // Rough metal has only a plain sky to mirror here, so it keeps some diffuse light to show its shape.
    surface.diffuse = albedo * (1.0 - 0.7 * metallic);
    surface.reflectance = mix(vec3(0.04), 0.7 * albedo, metallic);
    surface.smoothness = Smoothness();

#ifdef TRANSPARENT
    o_Color = ShadeGlass(surface, flatNormal);
#else
    Shading shading = Shade(surface, flatNormal);
    o_Color = vec4(ToDisplay(ToneMap(shading.diffuse + shading.specular + Emission())), 1.0);
#endif
#endif
}
#endif
