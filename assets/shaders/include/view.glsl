// What every draw of one view shares. The layout is that of ViewUniforms.

#define MAX_LOCAL_LIGHTS 16

layout(std140) uniform View {
    mat4 u_ViewProjection;
    mat4 u_ClipToDirection;
    mat4 u_WorldToShadow[2]; // near and far cascade
    vec4 u_ShadowOffsets;    // xy: each cascade's offset along the normal; zw: the size of a texel of the atlas
    vec4 u_Eye;              // a point (w = 1), or for parallel projections the direction toward the viewer (w = 0)
    vec4 u_Viewport;         // xy: size in pixels; z: the size of a pixel at a clip w of 1
    vec4 u_SunDirection;     // toward the sun
    vec4 u_SunColor;
    vec4 u_SkyLight;
    vec4 u_GroundLight;
    vec4 u_SkyZenith; // the three sky colours are display values
    vec4 u_SkyHorizon;
    vec4 u_SkyGround;
    vec4 u_LightPosition[MAX_LOCAL_LIGHTS];  // w: 1 / range², or 0 for a directional light
    vec4 u_LightColor[MAX_LOCAL_LIGHTS];     // w: offset of the cone's fade
    vec4 u_LightDirection[MAX_LOCAL_LIGHTS]; // toward the light, times the scale of the cone's fade
};

vec3 TowardEye(vec3 position) {
    return normalize(u_Eye.xyz - position * u_Eye.w);
}
