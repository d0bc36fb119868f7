#include "instancing.glsl"

out vec2 v_Uv;
out vec4 v_Color;

void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * InstanceModel() * vec4(a_Position, 1.0);
}
