// The board's ground: one mesh over the whole board. uv spans the board
// (0..1, one texel of the paint texture per square); uv2 is a 0/1 checker
// per vertex, so inside each square it runs from one edge to the other.
#include "instancing.glsl"

uniform vec4 _MainTex_ST;

out vec3 v_Normal;
out vec2 v_Uv;
out vec2 v_Uv2;
out vec3 v_WorldPosition;

void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = WorldNormal(model, a_Normal);
    v_Uv = InstanceUv(_MainTex_ST);
    v_Uv2 = a_Uv2;
    gl_Position = u_ViewProjection * world;
}
