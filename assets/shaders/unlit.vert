#include "instancing.glsl"

uniform vec4 _MainTex_ST;

out vec2 v_Uv;
out vec4 v_Color;

void main() {
    v_Uv = InstanceUv(_MainTex_ST);
    v_Color = a_Color * a_InstanceColor;
    gl_Position = u_ViewProjection * InstanceModel() * vec4(a_Position, 1.0);
}
