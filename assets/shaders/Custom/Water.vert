// The water surface: quads over the water squares. uv spans the board
// (0..1, one paint texel per square); the normal map is laid in world units
// (_RippleScale repeats per world unit; the offset in _BumpMap_ST is the
// one ScrollingUVs moves).
#include "instancing.glsl"

uniform vec4 _BumpMap_ST;
uniform float _RippleScale;

out vec2 v_Uv;
out vec2 v_BumpUv;
out vec3 v_WorldPosition;

void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Uv = a_Uv;
    v_BumpUv = world.xz * _RippleScale + _BumpMap_ST.zw;
    gl_Position = u_ViewProjection * world;
}
