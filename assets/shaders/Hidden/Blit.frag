// Copies the scene image onto the screen (stretched when it was drawn smaller).
uniform sampler2D _MainTex;

in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;

void main() { o_Color = vec4(texture(_MainTex, v_Uv).rgb, 1.0); }
