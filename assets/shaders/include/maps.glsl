// A material map comes with tiling and offset (_ST), brightness (_B), inversion (_I) and a rotation in degrees (_R).
// Needs include/color.glsl.

mat2 MapRotation(float degrees) {
#ifdef _MAP_ROTATION
    float sine = sin(radians(degrees));
    float cosine = cos(radians(degrees));
    return mat2(cosine, -sine, sine, cosine);
#else
    return mat2(1.0);
#endif
}

vec4 SampleMap(sampler2D map, vec2 uv, vec4 tilingAndOffset, float degrees) {
    return texture(map, MapRotation(degrees) * uv * tilingAndOffset.xy + tilingAndOffset.zw);
}

vec3 AdjustMap(vec3 texel, float brightness, float invert) {
    return mix(texel, 1.0 - texel, invert) * brightness;
}

// The controls are the map's rotation, brightness and inversion.
vec3 ReadMap(sampler2D map, vec2 uv, vec4 tilingAndOffset, vec3 controls) {
    return AdjustMap(SampleMap(map, uv, tilingAndOffset, controls.x).rgb, controls.y, controls.z);
}

// For maps of amounts (opacity, smoothness, metallic), which hold their values as they are stored. Every map but the
// normal map is decoded as a colour on its way in, so this undoes that before the controls apply.
vec3 ReadDataMap(sampler2D map, vec2 uv, vec4 tilingAndOffset, vec3 controls) {
    return AdjustMap(ToDisplay(SampleMap(map, uv, tilingAndOffset, controls.x).rgb), controls.y, controls.z);
}

float Grey(vec3 color) {
    return dot(color, vec3(0.2126, 0.7152, 0.0722));
}
