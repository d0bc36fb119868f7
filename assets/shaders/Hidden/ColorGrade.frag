// A soft colour grade of the scene image: saturation and contrast around mid
// grey, a warm or cool tint, and a gentle darkening towards the corners.
uniform sampler2D _MainTex;
uniform float _Saturation;
uniform float _Contrast;
uniform float _Warmth;
uniform float _Vignette;

in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;

void main() {
    vec3 c = texture(_MainTex, v_Uv).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, _Saturation);
    c = (c - 0.5) * _Contrast + 0.5;
    c += vec3(_Warmth, _Warmth * 0.35, -_Warmth);
    vec2 fromCentre = v_Uv - 0.5;
    float corner = smoothstep(0.25, 0.75, dot(fromCentre, fromCentre) * 2.0);
    c *= 1.0 - _Vignette * corner;
    o_Color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
