// The vertex stage of a pass that covers its whole target: one triangle on the far plane.

VARYING vec2 v_Uv;

#ifdef VERTEX
void main() {
    v_Uv = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(v_Uv * 2.0 - 1.0, 1.0, 1.0);
}
#endif
