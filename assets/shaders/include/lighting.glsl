// Metal-and-roughness shading under the sun, the sky, the ground and a few local lights.

#include "include/shadow.glsl"

struct Surface {
    vec3 position;
    vec3 normal;
    vec3 toEye;
    vec3 diffuse;
    vec3 reflectance; // seen head-on
    float smoothness;
};

// Kept apart because glass lets its diffuse part fade with its opacity, but not what it mirrors.
struct Shading {
    vec3 diffuse;
    vec3 specular;
};

// The GGX lobe with its visibility and Fresnel terms folded into one quotient.
float Highlight(Surface surface, vec3 toLight) {
    float roughness = max((1.0 - surface.smoothness) * (1.0 - surface.smoothness), 0.02);
    float squared = roughness * roughness;
    vec3 halfway = normalize(toLight + surface.toEye);
    float facing = max(dot(surface.normal, halfway), 0.0);
    float grazing = dot(toLight, halfway);
    float spread = facing * facing * (squared - 1.0) + 1.00001;
    return squared / (spread * spread * max(grazing * grazing, 0.1) * (4.0 * roughness + 2.0));
}

void AddLight(inout Shading shading, Surface surface, vec3 toLight, vec3 color) {
    vec3 arriving = color * max(dot(surface.normal, toLight), 0.0);
    shading.diffuse += arriving * surface.diffuse;
#ifdef HIGHLIGHTS
    shading.specular += arriving * surface.reflectance * Highlight(surface, toLight);
#endif
}

// The sky is taken to be a little brighter on one side, so that walls meeting in shadow still differ.
vec3 AmbientLight(vec3 normal) {
    return mix(u_GroundLight.rgb, u_SkyLight.rgb, normal.y * 0.5 + 0.5) * (1.0 + dot(normal, vec3(0.1, 0.0, -0.26)));
}

float Fresnel(Surface surface) {
    float edge = 1.0 - abs(dot(surface.normal, surface.toEye));
    edge *= edge;
    return edge * edge * surface.smoothness * surface.smoothness;
}

vec3 MirroredSky(Surface surface) {
    float height = reflect(-surface.toEye, surface.normal).y;
    vec3 below = 0.5 * (u_SkyGround.rgb + sqrt(u_GroundLight.rgb));
    vec3 sharp = mix(u_SkyHorizon.rgb, height > 0.0 ? u_SkyZenith.rgb : below, min(abs(height) * 2.0, 1.0));
    return mix(AmbientLight(surface.normal), sharp * sharp, surface.smoothness);
}

#ifdef LOCAL_LIGHTS
void AddLocalLights(inout Shading shading, Surface surface) {
    for (int i = 0; i < LOCAL_LIGHTS; ++i) {
        vec4 place = u_LightPosition[i];
        vec3 toLight = place.w > 0.0 ? place.xyz - surface.position : place.xyz;
        float reach = dot(toLight, toLight) * place.w;
        float window = clamp(1.0 - reach * reach, 0.0, 1.0);
        toLight = normalize(toLight);
        float cone = clamp(dot(toLight, u_LightDirection[i].xyz) + u_LightColor[i].w, 0.0, 1.0);
        AddLight(shading, surface, toLight, u_LightColor[i].rgb * cone * cone * window / (1.0 + 25.0 * reach));
    }
}
#endif

Shading Shade(Surface surface, vec3 flatNormal) {
    vec3 ambient = AmbientLight(surface.normal);
#ifdef HIGHLIGHTS
    vec3 mirrored = MirroredSky(surface) * mix(surface.reflectance, vec3(1.0), Fresnel(surface));
#else
    vec3 mirrored = ambient * surface.reflectance;
#endif
    Shading shading = Shading(ambient * surface.diffuse, mirrored);
    AddLight(shading, surface, u_SunDirection.xyz, u_SunColor.rgb * SunVisibility(surface.position, flatNormal));
#ifdef LOCAL_LIGHTS
    AddLocalLights(shading, surface);
#endif
    return shading;
}
