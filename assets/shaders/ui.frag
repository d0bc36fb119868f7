uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;

void main() { o_Color = texture(_MainTex, v_Uv) * v_Color * _Color; }
