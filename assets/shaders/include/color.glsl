// Colours arrive and leave as display (sRGB) values; light is added up in linear values in between. Both conversions
// are close fits that avoid pow(), which a software rasteriser pays for dearly at every pixel.

vec3 ToLinear(vec3 display) {
    return display * (display * (display * 0.305306 + 0.682171) + 0.012523);
}

vec3 ToDisplay(vec3 light) {
    vec3 root = sqrt(max(light, 0.0) + 0.001225) - 0.035;
    return root * (1.4483 + 0.3002 * light) - 0.6836 * light;
}

// Leaves dark and middle tones alone, so that a paint colour stays itself, and rolls highlights off toward white.
vec3 ToneMap(vec3 light) {
    const float knee = 0.6;
    const float room = 1.0 - knee;
    float peak = max(max(light.r, light.g), max(light.b, knee));
    float mapped = 1.0 - room * room / (peak - knee + room);
    float wash = 0.15 * (peak - mapped);
    return mix(light * (mapped / peak), vec3(mapped), wash / (wash + 1.0));
}
