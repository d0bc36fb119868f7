#include "instancing.glsl"

uniform vec4 _MainTex_ST;

out vec3 v_Normal;
out vec2 v_Uv;
out vec2 v_Uv2;
out vec4 v_Color;

void main() {
    mat4 model = InstanceModel();
    v_Normal = WorldNormal(model, a_Normal);
    v_Uv = InstanceUv(_MainTex_ST);
    v_Uv2 = a_Uv2;
    v_Color = a_Color * a_InstanceColor;
    gl_Position = u_ViewProjection * model * vec4(a_Position, 1.0);
}
