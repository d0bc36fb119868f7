#include "lighting.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Cutoff;

in vec3 v_Normal;
in vec2 v_Uv;
in vec2 v_Uv2;
in vec4 v_Color;
out vec4 o_Color;

void main() {
    vec4 albedo = texture(_MainTex, v_Uv) * _Color * v_Color;
    if (albedo.a < _Cutoff) discard;
    o_Color = vec4(min(albedo.rgb * SoftLight(v_Normal), vec3(1.0)), albedo.a);
}
