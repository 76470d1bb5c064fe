// The sun's shadow: two cascades side by side in one depth texture, filtered over SHADOW_TAPS² bilinear comparisons.

#ifdef SHADOW_TAPS
uniform highp sampler2DShadow u_ShadowMap;

float FilterShadow(vec3 place) {
    float lit = 0.0;
    for (int row = 0; row < SHADOW_TAPS; ++row) {
        for (int column = 0; column < SHADOW_TAPS; ++column) {
            vec2 offset = (vec2(column, row) - 0.5 * float(SHADOW_TAPS - 1)) * u_ShadowOffsets.zw;
            lit += textureLod(u_ShadowMap, vec3(place.xy + offset, place.z), 0.0);
        }
    }
    return lit / float(SHADOW_TAPS * SHADOW_TAPS);
}

bool IsInCascade(vec3 place) {
    return max(abs(place.x - 0.5), abs(place.y - 0.5)) < 0.497;
}

float SunVisibility(vec3 position, vec3 normal) {
    vec3 near = (u_WorldToShadow[0] * vec4(position + normal * u_ShadowOffsets.x, 1.0)).xyz;
    vec3 far = (u_WorldToShadow[1] * vec4(position + normal * u_ShadowOffsets.y, 1.0)).xyz;
    bool isNear = IsInCascade(near);
    vec3 place = isNear ? near : far;
    float lit = FilterShadow(vec3(place.x * 0.5 + (isNear ? 0.0 : 0.5), place.y, min(place.z, 1.0)));
    return IsInCascade(place) ? lit : 1.0;
}
#else
float SunVisibility(vec3 position, vec3 normal) {
    return 1.0;
}
#endif
