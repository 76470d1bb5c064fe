// Stretches a texture over the target.

#include "include/fullscreen.glsl"

#ifdef FRAGMENT
#include "include/color.glsl"

uniform sampler2D _MainTex;

void main() {
    o_Color = texture(_MainTex, v_Uv);
#ifdef FROM_LINEAR
    o_Color.rgb = ToDisplay(o_Color.rgb);
#endif
}
#endif
