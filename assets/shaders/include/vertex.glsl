// The vertex inputs of anything drawn in the scene. Merged geometry is stored in the coordinates of its space;
// instanced geometry brings the three rows of its own matrix into that space.

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Tangent;

uniform mat4 u_SpaceToWorld;
uniform mat3 u_SpaceNormalToWorld;

#ifdef INSTANCED
layout(location = 4) in mat3x4 a_Placement;

vec3 PointToWorld(vec3 point) {
    return (u_SpaceToWorld * vec4(vec4(point, 1.0) * a_Placement, 1.0)).xyz;
}

vec3 VectorToWorld(vec3 vector) {
    return mat3(u_SpaceToWorld) * (vector * mat3(a_Placement));
}

vec3 NormalToWorld(vec3 normal) {
    mat3 rows = mat3(a_Placement);
    mat3 cofactors = mat3(cross(rows[1], rows[2]), cross(rows[2], rows[0]), cross(rows[0], rows[1]));
    float mirror = dot(rows[0], cofactors[0]) < 0.0 ? -1.0 : 1.0;
    return u_SpaceNormalToWorld * normalize(normal * cofactors) * mirror;
}
#else
vec3 PointToWorld(vec3 point) {
    return (u_SpaceToWorld * vec4(point, 1.0)).xyz;
}

vec3 VectorToWorld(vec3 vector) {
    return mat3(u_SpaceToWorld) * vector;
}

vec3 NormalToWorld(vec3 normal) {
    return u_SpaceNormalToWorld * normal;
}
#endif
